#include "engine/preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::Preferences;

namespace {

// A fresh folder per test, removed afterwards; the store is closed around each test.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prefs_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    Preferences::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Opens the store in `dir`; fails the test (instead of hanging it) when the open blocks.
  void OpenWithin10Seconds() {
    auto opened = std::async(std::launch::async, [this] { Preferences::Open(dir); });
    if (opened.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
    ADD_FAILURE() << "opening the store blocked";
    // A writer at the other end of a named pipe lets the blocked open go on.
    const int fd = ::open(Main().c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    opened.wait();
  }
  fs::path Main() const { return dir / "prefs.json"; }
  fs::path Backup() const { return dir / "prefs.json.bak"; }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // The copies kept of unreadable files named `name` ("prefs.json", "prefs.json.bak"), sorted.
  std::vector<fs::path> Kept(const std::string& name) const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
  }
  // Leaves prefs.json and prefs.json.bak both holding a saved state: "Coins" = 7.
  void SaveGoodState() {
    Preferences::Open(dir);
    Preferences::SetInt("Coins", 7);
    Preferences::SetString("Name", "Ada");
    Preferences::Save();
    Preferences::Save();
    Preferences::Close();
  }
  fs::path dir;
};

TEST_F(PreferencesTest, ReadsAndWritesFollowTheTypeOfTheStoredValue) {
  Preferences::Open(dir);
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* key;
    int intRead;          // GetInt(key, -1)
    std::string strRead;  // GetString(key, "dflt")
    bool has;
  };
  // All cases run in order on one open store, so each uses keys of its own. A key used twice would
  // let an earlier case decide a later result.
  const Case cases[] = {
      {"absent key gives the defaults", [] {}, "Missing", -1, "dflt", false},
      {"int reads back", [] { Preferences::SetInt("A", 42); }, "A", 42, "dflt", true},
      {"zero is a stored value", [] { Preferences::SetInt("Z", 0); }, "Z", 0, "dflt", true},
      {"string reads back", [] { Preferences::SetString("S", "hi"); }, "S", -1, "hi", true},
      {"empty string is a stored value", [] { Preferences::SetString("E", ""); }, "E", -1, "", true},
      {"int replaces string",
       [] {
         Preferences::SetString("T", "x");
         Preferences::SetInt("T", 5);
       },
       "T", 5, "dflt", true},
      {"string replaces int",
       [] {
         Preferences::SetInt("U", 5);
         Preferences::SetString("U", "y");
       },
       "U", -1, "y", true},
      {"last write wins",
       [] {
         Preferences::SetInt("W", 1);
         Preferences::SetInt("W", 2);
       },
       "W", 2, "dflt", true},
      {"extremes of 32 bits", [] { Preferences::SetInt("Min", INT_MIN); }, "Min", INT_MIN, "dflt", true},
      {"keys are case-sensitive", [] { Preferences::SetInt("case", 1); }, "CASE", -1, "dflt", false},
      {"UTF-8 key",
       [] {
         Preferences::SetInt(
             "Indian\xE2\x9C\xBF"
             "DressLocked",
             1);
       },
       "Indian\xE2\x9C\xBF"
       "DressLocked",
       1, "dflt", true},
      {"empty key", [] { Preferences::SetString("", "blank"); }, "", -1, "blank", true},
      {"deleted key is absent",
       [] {
         Preferences::SetInt("D", 3);
         Preferences::DeleteKey("D");
       },
       "D", -1, "dflt", false},
  };
  // Each key is read as both types: a value of the other type gives the caller's default and is
  // not converted, so the int 42 read as a string gives "dflt".
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(Preferences::GetInt(c.key, -1), c.intRead) << c.what;
    EXPECT_EQ(Preferences::GetString(c.key, "dflt"), c.strRead) << c.what;
    EXPECT_EQ(Preferences::HasKey(c.key), c.has) << c.what;
  }
  EXPECT_EQ(Preferences::GetInt("Missing"), 0);
  EXPECT_EQ(Preferences::GetString("Missing"), "");
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopenAndAllIsSorted) {
  // The key is 20 bytes of text, a zero byte and "!", 22 bytes in all. The zero byte is added by
  // count because building a string from a plain literal would stop at it.
  const std::string oddKey = std::string("quote\" back\\ nl\n nul", 20) + std::string(1, '\0') + "!";
  Preferences::Open(dir);
  Preferences::SetInt("TotalCash", INT_MAX);
  Preferences::SetInt("levelNo", INT_MIN);
  Preferences::SetString("PlayerName", "Zo\xC3\xAB \xF0\x9F\x91\x97");
  // The explicit length 3 keeps the zero byte and the "b" behind it; without it the value would be
  // just "a".
  Preferences::SetString(oddKey, std::string("a\0b", 3));
  Preferences::SetString("Long", std::string(100000, 'x'));
  Preferences::Save();
  EXPECT_FALSE(Preferences::Dirty());
  Preferences::Close();
  EXPECT_FALSE(Preferences::HasKey("TotalCash")) << "Close forgets the values";

  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("TotalCash"), INT_MAX);
  EXPECT_EQ(Preferences::GetInt("levelNo"), INT_MIN);
  EXPECT_EQ(Preferences::GetString("PlayerName"), "Zo\xC3\xAB \xF0\x9F\x91\x97");
  EXPECT_EQ(Preferences::GetString(oddKey), std::string("a\0b", 3));
  EXPECT_EQ(Preferences::GetString("Long").size(), 100000u);
  auto all = Preferences::All();
  ASSERT_EQ(all.size(), 5u);
  std::vector<std::string> keys;
  for (const auto& kv : all) keys.push_back(kv.first);
  // Keys sort by byte value, with ints and strings mixed in one list. Capitals come before small
  // letters, so "TotalCash" precedes "levelNo", and the odd key is last because it starts with
  // "q".
  EXPECT_EQ(keys, (std::vector<std::string>{"Long", "PlayerName", "TotalCash", "levelNo", oddKey}));
  EXPECT_EQ(all[2].second, engine::Preferences::Value(INT_MAX));
}

TEST_F(PreferencesTest, FileCarriesTheFormatHeader) {
  Preferences::Open(dir);
  Preferences::SetInt("A", 1);
  Preferences::SetString("B", "two");
  Preferences::Save();
  std::string text = Read(Main());
  EXPECT_NE(text.find("\"format\": \"dressup-prefs\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"ints\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"strings\""), std::string::npos) << text;
  // A finished save must leave no partly written file behind in the folder.
  EXPECT_FALSE(fs::exists(dir / ".prefs.json.part"));
}

TEST_F(PreferencesTest, DirtyTracksUnsavedChangesAndCloseSavesThem) {
  Preferences::Open(dir);
  EXPECT_FALSE(Preferences::Dirty());
  Preferences::SetInt("A", 1);
  EXPECT_TRUE(Preferences::Dirty());
  Preferences::Save();
  EXPECT_FALSE(Preferences::Dirty());
  Preferences::SetInt("A", 1);
  EXPECT_FALSE(Preferences::Dirty()) << "writing the same value changes nothing";
  Preferences::SetInt("A", 2);
  Preferences::Close();  // unsaved change is written by Close
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("A"), 2);
}

TEST_F(PreferencesTest, WithoutOpenValuesLiveInMemoryAndSaveDoesNothing) {
  // This relies on the store being closed when the test begins, as TearDown leaves it; an open
  // folder would give Save somewhere to write.
  Preferences::SetInt("A", 3);
  EXPECT_EQ(Preferences::GetInt("A"), 3);
  Preferences::Save();
  EXPECT_TRUE(Preferences::FilePath().empty());
}

TEST_F(PreferencesTest, OpenCreatesMissingDataFolder) {
  // Neither "a" nor "b" exists yet, so the whole path has to be created, not just its last folder.
  fs::path nested = dir / "a" / "b";
  Preferences::Open(nested);
  Preferences::SetInt("A", 1);
  Preferences::Save();
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
}

TEST_F(PreferencesTest, BackupHoldsThePreviousSave) {
  Preferences::Open(dir);
  Preferences::SetInt("Gen", 1);
  Preferences::Save();
  Preferences::SetInt("Gen", 2);
  Preferences::Save();
  // Nothing is unsaved here, so Close must not write again. One more save would move generation 2
  // into the backup, and the check for 1 below would fail.
  Preferences::Close();
  Write(Main(), "{ torn");
  Preferences::Open(dir);
  // The first save wrote 1, and the second moved it to the backup and wrote 2. With the main file
  // torn, reading 1 shows that the backup is exactly one save behind.
  EXPECT_EQ(Preferences::GetInt("Gen"), 1);
}

TEST_F(PreferencesTest, BackupAloneIsUsedWhenTheMainFileIsMissing) {
  SaveGoodState();
  fs::remove(Main());
  LogCapture log;
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("Coins"), 7);
  EXPECT_EQ(log.Count("prefs.json"), 1);
}

// Every way the main file can be bad, with and without a good backup next to it: the bad file
// is kept aside with its bytes, and the good backup stays.
TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndFallsBackToBackupOrEmptyAndKeepsTheBackup) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& p) { Write(p, std::string("\x89\x01\xff\xfe garbage", 12)); }},
      {"truncated JSON",
       [](const fs::path& p) {
         std::string t = Read(p);
         Write(p, t.substr(0, t.size() / 2));
       }},
      {"empty file", [](const fs::path& p) { Write(p, ""); }},
      {"JSON array", [](const fs::path& p) { Write(p, "[1,2,3]"); }},
      {"foreign JSON object", [](const fs::path& p) { Write(p, R"({"settings":{"volume":3}})"); }},
      {"newer version",
       [](const fs::path& p) {
         Write(p, R"({"format":"dressup-prefs","version":2,"ints":{"Coins":1},"strings":{}})");
       }},
      {"value tables of the wrong type",
       [](const fs::path& p) { Write(p, R"({"format":"dressup-prefs","version":1,"ints":[1],"strings":{}})"); }},
      {"invalid UTF-8 inside JSON",
       [](const fs::path& p) {
         Write(p, "{\"format\":\"dressup-prefs\",\"version\":1,\"ints\":{\"\xff\":1},\"strings\":{}}");
       }},
      {"directory in its place",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      {"named pipe in its place",
       [](const fs::path& p) {
         fs::remove(p);
         ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
       }},
      {"link to a device in its place",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("/dev/zero", p);
       }},
      {"link to a good copy in its place",
       [](const fs::path& p) {
         fs::rename(p, p.string() + ".elsewhere");
         fs::create_symlink(p.string() + ".elsewhere", p);
       }},
  };
  for (const Case& c : cases) {
    for (bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", no backup"));
      std::error_code ec;
      fs::remove_all(dir, ec);
      fs::create_directory(dir);
      SaveGoodState();
      if (!withBackup) fs::remove(Backup());
      c.spoil(Main());
      const std::string backupBefore = withBackup ? Read(Backup()) : "";
      const fs::file_type type = fs::symlink_status(Main()).type();
      const std::string damagedBytes = type == fs::file_type::regular ? Read(Main()) : "";

      {
        LogCapture log;
        OpenWithin10Seconds();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(Main().string()), 1);
        const std::vector<fs::path> kept = Kept("prefs.json");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(log.Count("kept it as " + kept[0].string()), 1);
        EXPECT_EQ(fs::symlink_status(kept[0]).type(), type) << "the thing itself is kept, not what it points to";
        if (type == fs::file_type::regular) {
          EXPECT_EQ(Read(kept[0]), damagedBytes);
        }
      }
      EXPECT_EQ(Preferences::GetInt("Coins"), withBackup ? 7 : 0);
      EXPECT_EQ(Preferences::GetString("Name"), withBackup ? "Ada" : "");

      Preferences::SetInt("Later", 1);
      Preferences::Save();
      if (withBackup) {
        EXPECT_EQ(Read(Backup()), backupBefore) << "the good backup stays";
      }
      Preferences::Close();
      Preferences::Open(dir);
      EXPECT_EQ(Preferences::GetInt("Later"), 1);
      Preferences::Close();
    }
  }
}

// A damaged backup beside a damaged (or missing) prefs.json is kept too, and a later start
// that meets damage again keeps its copy beside the earlier ones, replacing none.
TEST_F(PreferencesTest, UnreadableBackupsAreKeptTooAndEarlierCopiesStay) {
  // Both files are spoiled before the first Open, so a single start meets two unreadable files at
  // once.
  Write(Main(), "{ torn main");
  Write(Backup(), "{ torn backup");
  {
    LogCapture log;
    Preferences::Open(dir);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("damaged too"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Count("starting empty"), 1);
  }
  Preferences::SetInt("Coins", 1);
  Preferences::Save();
  Preferences::Save();  // the second save makes the first one the backup
  Preferences::Close();
  // The two saves above wrote a fresh main file and backup, yet the copies kept of the torn ones
  // must still hold their original bytes.
  ASSERT_EQ(Kept("prefs.json").size(), 1u);
  ASSERT_EQ(Kept("prefs.json.bak").size(), 1u);
  EXPECT_EQ(Read(Kept("prefs.json")[0]), "{ torn main");
  EXPECT_EQ(Read(Kept("prefs.json.bak")[0]), "{ torn backup");

  // The second start meets a different mix: no main file at all and a torn backup, so only the
  // backup can be kept aside.
  fs::remove(Main());
  Write(Backup(), "{ torn again");
  {
    LogCapture log;
    Preferences::Open(dir);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("is missing and " + Backup().string() + " is damaged"), 1);
  }
  Preferences::Close();
  const std::vector<fs::path> backups = Kept("prefs.json.bak");
  ASSERT_EQ(backups.size(), 2u);
  // The copies come back sorted by file name, which need not be the order in which they were made,
  // so their contents are sorted before comparing. "{ torn again" comes first because "a" sorts
  // before "b".
  std::vector<std::string> bytes = {Read(backups[0]), Read(backups[1])};
  std::sort(bytes.begin(), bytes.end());
  EXPECT_EQ(bytes, (std::vector<std::string>{"{ torn again", "{ torn backup"}));
  // The main file was missing the second time, so the only copy is still the one from the first
  // start.
  EXPECT_EQ(Kept("prefs.json").size(), 1u);
}

// One value that cannot be used costs only its key: it reads as absent (0 or ""), one line names
// it, every other value loads, and the file is kept aside with its bytes as a damaged one is.
TEST_F(PreferencesTest, AnUnusableValueReadsAsAbsentAndTheOtherValuesLoad) {
  struct Case {
    const char* what;
    const char* ints;     // the "ints" table's extra entry
    const char* strings;  // the "strings" table's extra entry
    const char* key;      // the key that reads as absent
    const char* reason;
  };
  const Case cases[] = {
      {"a number too large for 32 bits", R"("TotalCash":4294967296)", "", "TotalCash", "out of range"},
      {"a number beyond any integer", R"("TotalCash":1e38)", "", "TotalCash", "not a whole number"},
      {"a fraction", R"("TotalCash":2.5)", "", "TotalCash", "not a whole number"},
      {"a number written as text", R"("TotalCash":"500")", "", "TotalCash", "a string, not a number"},
      {"true for a number", R"("Sound":true)", "", "Sound", "a boolean, not a number"},
      {"null for a number", R"("Sound":null)", "", "Sound", "a null, not a number"},
      {"a table for a number", R"("Sound":{"on":1})", "", "Sound", "a object, not a number"},
      {"a number for a text", "", R"("OpponentName":12)", "OpponentName", "a number, not a text"},
      {"a list for a text", "", R"("OpponentName":["Zoe"])", "OpponentName", "a array, not a text"},
      {"one key in both tables", R"("Mode":1)", R"("Mode":"City")", "Mode", "stored as a number and as a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directory(dir);
    SaveGoodState();  // prefs.json.bak: Coins 7, Name Ada
    const std::string ints = std::string(R"("Coins":9,"Level":3)") + (*c.ints ? "," : "") + c.ints;
    const std::string strings = std::string(R"("Name":"Mia")") + (*c.strings ? "," : "") + c.strings;
    const std::string bytes = R"({"format":"dressup-prefs","version":1,"ints":{)" + ints + R"(},"strings":{)" +
                              strings + "}}";
    Write(Main(), bytes);
    const std::string backupBefore = Read(Backup());
    {
      LogCapture log;
      Preferences::Open(dir);
      ASSERT_EQ(log.Lines().size(), 2u);
      EXPECT_EQ(log.Count(std::string("'") + c.key + "' in " + Main().string() + " cannot be used (" + c.reason +
                          "); it reads as absent"),
                1)
          << log.Lines()[0];
      const std::vector<fs::path> kept = Kept("prefs.json");
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(Read(kept[0]), bytes);
      EXPECT_EQ(log.Count("kept it as " + kept[0].string() + "; loaded the other values"), 1) << log.Lines()[1];
    }
    EXPECT_FALSE(Preferences::HasKey(c.key));
    EXPECT_EQ(Preferences::GetInt(c.key), 0);
    EXPECT_EQ(Preferences::GetString(c.key), "");
    EXPECT_EQ(Preferences::GetInt("Coins"), 9) << "the newer file's values, not the backup's";
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    EXPECT_EQ(Preferences::GetString("Name"), "Mia");
    // What loaded is on disk again at once; the backup is left as it was.
    EXPECT_NE(Read(Main()).find("\"Coins\": 9"), std::string::npos) << Read(Main());
    EXPECT_EQ(Read(Backup()), backupBefore);
    Preferences::Close();
    LogCapture reopen;
    Preferences::Open(dir);
    EXPECT_TRUE(reopen.Lines().empty()) << reopen.Lines().front();
    EXPECT_EQ(Preferences::GetInt("Coins"), 9);
    Preferences::Close();
  }
}

// A file of thousands of unusable values names the first few and counts the rest: a few lines.
TEST_F(PreferencesTest, ManyUnusableValuesGiveAFewLines) {
  std::string ints = R"("Coins":9)";
  for (int k = 0; k < 5000; ++k) ints += ",\"bad" + std::to_string(k) + "\":\"x\"";
  Write(Main(), R"({"format":"dressup-prefs","version":1,"ints":{)" + ints + R"(},"strings":{}})");
  LogCapture log;
  Preferences::Open(dir);
  EXPECT_EQ(log.Lines().size(), 7u);
  EXPECT_EQ(log.Count("4995 more values in " + Main().string() + " cannot be used"), 1);
  EXPECT_EQ(Preferences::GetInt("Coins"), 9);
  EXPECT_EQ(Preferences::All().size(), 1u);
}

// Another writer's temporary files (a second copy of the game, a tool) are neither truncated,
// nor renamed into place, nor removed by a save.
TEST_F(PreferencesTest, ASaveLeavesOtherWritersTemporaryFilesAlone) {
  const char* others[] = {".prefs.json.part", ".prefs.json.bak.part"};
  for (const char* name : others) Write(dir / name, std::string("another writer's bytes: ") + name);
  Preferences::Open(dir);
  for (int gen = 1; gen <= 3; ++gen) {
    Preferences::SetInt("Gen", gen);
    Preferences::Save();
  }
  Preferences::Close();
  for (const char* name : others) EXPECT_EQ(Read(dir / name), std::string("another writer's bytes: ") + name);
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("Gen"), 3);
}

// A backup that already is a second name of prefs.json (a kill between keeping the backup and
// replacing the file leaves that state): saves go on as ever and leave no temporary file.
TEST_F(PreferencesTest, ABackupLinkedToTheFileLeavesNoTemporaryFileBehind) {
  SaveGoodState();
  fs::remove(Backup());
  fs::create_hard_link(Main(), Backup());
  Preferences::Open(dir);
  Preferences::SetInt("Coins", 8);
  Preferences::Save();
  Preferences::Close();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
  EXPECT_NE(Read(Backup()).find("\"Coins\": 7"), std::string::npos);
  EXPECT_NE(Read(Main()).find("\"Coins\": 8"), std::string::npos);
}

TEST_F(PreferencesTest, FailedSaveLogsOnceAndKeepsValuesInMemory) {
  Preferences::Open(dir);
  Preferences::SetInt("A", 1);
  Preferences::Save();
  // Why a file in place of the folder: the tests may run as root, where permission bits do
  // not stop writes; a path through a regular file fails for everyone.
  fs::remove_all(dir);
  Write(dir, "not a folder");
  Preferences::SetInt("A", 2);
  {
    LogCapture log;
    Preferences::Save();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("prefs.json"), 1);
  }
  EXPECT_EQ(Preferences::GetInt("A"), 2);
  // A failed save must leave the change marked as unsaved, or a later Save or Close would have no
  // reason to try again.
  EXPECT_TRUE(Preferences::Dirty());
  // Close tries to write the unsaved value again and meets the same obstacle. This capture is
  // declared first so that it is in place for that attempt.
  LogCapture quietClose;
  Preferences::Close();
  fs::remove(dir);
}

TEST_F(PreferencesTest, SaveIfChangedWritesOnlyAfterAChange) {
  Preferences::Open(dir);
  Preferences::SaveIfChanged();
  EXPECT_FALSE(fs::exists(Main()));  // nothing changed yet
  Preferences::SetInt("Coins", 5);
  Preferences::SaveIfChanged();
  EXPECT_NE(Read(Main()).find("\"Coins\": 5"), std::string::npos);
  const auto written = fs::last_write_time(Main());
  fs::remove(Main());
  Preferences::SetInt("Coins", 5);  // the same value is no change
  Preferences::SaveIfChanged();
  EXPECT_FALSE(fs::exists(Main())) << static_cast<long long>(written.time_since_epoch().count());
}

TEST_F(PreferencesTest, AFolderThatRefusesWritesIsLoggedOnceAndTriedAgainOnlyAfterAChange) {
  Preferences::Open(dir);
  fs::remove_all(dir);
  Write(dir, "not a folder");  // see FailedSaveLogsOnceAndKeepsValuesInMemory
  LogCapture log;
  for (int frame = 0; frame < 5; ++frame) {
    // The values are 0, 0, 1, 1, 2. Even the first 0 is a change, since a stored zero differs from
    // an absent key. That gives three failed tries, of which only one may be logged.
    Preferences::SetInt("Coins", frame / 2);  // changes in frames 0, 2 and 4
    Preferences::SaveIfChanged();
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Preferences::GetInt("Coins"), 2);
  EXPECT_TRUE(Preferences::Dirty());
  fs::remove(dir);
  fs::create_directory(dir);
  // The folder can be written again and the store is still dirty, but SaveIfChanged looks for a
  // change since its last try, not since its last success. This keeps a bad folder from being
  // tried in every frame.
  Preferences::SaveIfChanged();  // no change since the last try: nothing written
  EXPECT_FALSE(fs::exists(Main()));
  Preferences::Close();  // the close writes what is dirty
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("Coins"), 2);
}

TEST_F(PreferencesTest, BytesThatAreNotUtf8DoNotBreakTheSave) {
  Preferences::Open(dir);
  Preferences::SetInt("Good", 1);
  // The key ends in a byte that UTF-8 never uses, and the value starts a two-byte sequence that
  // "(" cannot complete.
  Preferences::SetString("Bad\xff", "\xc3(");
  LogCapture log;
  Preferences::Save();
  Preferences::Close();
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("Good"), 1);
  // Both entries must still be there after reopening. The test does not fix which characters stand
  // in for the bad bytes, only that neither entry is lost.
  EXPECT_EQ(Preferences::All().size(), 2u);
  EXPECT_TRUE(log.Lines().empty());
}

// A child saves in a loop, each save writing one generation number into every key, and
// reports each finished save on a pipe. It is killed at random moments; every time the store
// must open to one complete save: the last reported one or the one in flight.
TEST_F(PreferencesTest, KilledWhileSavingLeavesOneCompleteState) {
  constexpr int kKeys = 40;
  // The fixed seed repeats the same delays in every run, though the exact point of each kill still
  // depends on how the system schedules the two processes.
  std::mt19937 rng(1234);
  int lastSeen = 0;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child gets a copy of the parent's store, which is closed here because each round ends
    // with Close. Both processes therefore load the state from disk.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Preferences::Open(dir);
      // Numbering goes on from the stored generation, so the numbers keep rising across rounds
      // although each child is killed.
      for (int gen = Preferences::GetInt("Gen") + 1;; ++gen) {
        for (int k = 0; k < kKeys; ++k) Preferences::SetInt("k" + std::to_string(k), gen);
        // The label changes the file's length: generation 499 adds 499 dots and generation 500
        // adds none. Bytes left over from a longer save would therefore show up.
        Preferences::SetString("Label", "gen " + std::to_string(gen) + std::string(gen % 500, '.'));
        Preferences::SetInt("Gen", gen);
        Preferences::Save();
        // The number is sent only after Save has returned, so every reported generation was saved.
        // _exit ends the child without running the test program's own cleanup a second time.
        if (write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(1);
      }
    }
    // The parent has to give up its copy of the write end. While it stayed open, the reading loop
    // below would never see the end of the pipe and would wait for ever.
    close(fds[1]);
    int reported = 0;
    // This read blocks until the first save of the round is finished, so the kill comes at least
    // one complete save later. The delay that follows is 0 to 4000 microseconds.
    ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    // The child must be gone before the store is opened here, or it might still be writing the
    // files. Waiting also clears its entry from the process table.
    waitpid(pid, &status, 0);
    // Reports sent between the first read and the kill are still in the pipe. Reading to its end
    // leaves the last one in `reported`.
    int gen = 0;
    while (read(fds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) reported = gen;
    close(fds[0]);

    LogCapture log;
    Preferences::Open(dir);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const int g = Preferences::GetInt("Gen");
    // The child may be killed after its new file is in place but before it reports. With 12
    // reported, both 12 and 13 are right, and anything else is a lost or invented save.
    EXPECT_TRUE(g == reported || g == reported + 1) << "opened " << g << ", reported " << reported;
    EXPECT_GT(g, lastSeen - 1);
    // Each key must hold the same generation as "Gen"; one that differs would mean the file mixes
    // two saves.
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(Preferences::GetInt("k" + std::to_string(k)), g) << k;
    EXPECT_EQ(Preferences::GetString("Label"), "gen " + std::to_string(g) + std::string(g % 500, '.'));
    lastSeen = g;
    Preferences::Close();
  }
}

}  // namespace

// With background writes the snapshot is taken at Save() and is on disk after Flush().
TEST_F(PreferencesTest, BackgroundSaveWritesTheSnapshotTakenAtSave) {
  Preferences::Open(dir);
  Preferences::SetBackgroundWrites(true);
  Preferences::SetInt("Coins", 1);
  Preferences::Save();
  Preferences::SetInt("Coins", 2);  // after the snapshot: not part of it
  // The write may still be going on until Flush returns, so reading the file any earlier could
  // find it missing or old.
  Preferences::Flush();
  Preferences::SetBackgroundWrites(false);
  // At this point the file and the memory differ on purpose: the snapshot holds 1 while the store
  // already holds 2.
  EXPECT_NE(Read(dir / "prefs.json").find("\"Coins\": 1"), std::string::npos);
  Preferences::Close();  // writes the newer value
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::GetInt("Coins"), 2);
}

// The writer keeps its own copy and takes only what changed: after any mix of sets, type
// changes and deletes, saved while earlier saves are still being written, the file holds
// exactly the store's values.
TEST_F(PreferencesTest, BackgroundSavesOfChangesAloneWriteTheWholeStore) {
  Preferences::Open(dir);
  for (int k = 0; k < 50; ++k) Preferences::SetInt("start" + std::to_string(k), k);
  Preferences::Save();
  Preferences::SetBackgroundWrites(true);
  std::mt19937 rng(99);
  for (int step = 0; step < 3000; ++step) {
    const std::string key = "k" + std::to_string(rng() % 40);
    switch (rng() % 4) {
      case 0: Preferences::SetInt(key, static_cast<int>(rng() % 1000)); break;
      case 1: Preferences::SetString(key, std::string(rng() % 300, 'x')); break;
      case 2: Preferences::DeleteKey(key); break;
      default: Preferences::DeleteKey("start" + std::to_string(rng() % 50)); break;
    }
    if (rng() % 3 == 0) Preferences::SaveIfChanged();
  }
  Preferences::Save();
  Preferences::Flush();
  const auto expected = Preferences::All();
  Preferences::SetBackgroundWrites(false);
  // Read back what the writer put on disk, not what a close would write now.
  const std::string written = Read(Main());
  Preferences::Close();
  ASSERT_EQ(Read(Main()), written);
  Preferences::Open(dir);
  EXPECT_EQ(Preferences::All(), expected);
}
