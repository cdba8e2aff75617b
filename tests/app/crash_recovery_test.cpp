// The game is killed (SIGKILL, as a crash or a power cut) a second after the player did
// something that changes what is saved; the next launch carries on from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scenario.h"

namespace {
namespace fs = std::filesystem;
using testsupport::RunScenario;
using testsupport::RunScenarioAndKill;
using testsupport::TempDir;

constexpr int kKilled = 128 + 9;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path Shot(const TempDir& dir, int n) {
  return fs::path(dir.Path()) / ("Dressup Game Screenshot " + std::to_string(n) + ".png");
}

// A City match played to its result and captured; the viewer shows the capture.
const std::string kCapturedMatch = std::string(testsupport::kCityMatchToResult) + testsupport::kCaptureIntoViewer;

TEST(CrashRecovery, AKillAfterSavingAPhotoKeepsItsNumberSoTheNextCaptureDoesNotOverwriteIt) {
  TempDir dir;
  auto killed = RunScenarioAndKill(kCapturedMatch + "tap SaveScreenshot\necho saved\nwait 86400\n", dir.Path(),
                                   "saved");
  ASSERT_EQ(killed.exitCode, kKilled) << killed.output;
  const std::string saved = Bytes(Shot(dir, 0));
  ASSERT_FALSE(saved.empty());

  auto next = RunScenario(kCapturedMatch, dir.Path());
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.dump["prefs"]["ScreenshotIndex"], 1);
  EXPECT_TRUE(fs::exists(Shot(dir, 1)));
  EXPECT_EQ(Bytes(Shot(dir, 0)), saved);
}

TEST(CrashRecovery, AKillAfterMakingAProfileKeepsTheNameAndTheAvatar) {
  TempDir dir;
  auto killed = RunScenarioAndKill(R"(wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap SelectAvatar4
tap SavePlayerInfo
expect-pref PlayerName Mia
echo profile made
wait 86400
)",
                                   dir.Path(), "profile made");
  ASSERT_EQ(killed.exitCode, kKilled) << killed.output;

  auto next = RunScenario("frames 2\n", dir.Path());
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(next.dump["prefs"]["PlayerName"], "Mia");
  EXPECT_EQ(next.dump["prefs"]["PlayerAvatar"], 4);
}

TEST(CrashRecovery, TemporaryFilesAKilledRunLeftAreRemovedAtTheNextStart) {
  TempDir dir;
  const char* left[] = {".prefs.json.part", "prefs.json.tmp", ".Dressup Game Screenshot 0.png.part",
                        ".prefs.json.bak.Zq81xA.part", ".write-probe-Ab12Cd"};
  // Names like those that are not the game's own stay.
  const char* others[] = {".write-probe-keep-me", "write-probe-ABCDEF", ".write-probe-AB12CD.png", "notes.part"};
  for (const char* name : left) std::ofstream(fs::path(dir.Path()) / name) << "half written";
  for (const char* name : others) std::ofstream(fs::path(dir.Path()) / name) << "the player's";
  auto r = RunScenario("frames 1\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : left) EXPECT_FALSE(fs::exists(fs::path(dir.Path()) / name)) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(fs::path(dir.Path()) / name)) << name;
}

// A profile file this build cannot read (a newer build's, cut off, hand-edited, random bytes)
// may still hold the player's progress: it is kept aside with its bytes, not overwritten, and
// the game starts with a fresh profile.
TEST(CrashRecovery, AnUnreadableProfileIsKeptAsideAndTheGameStartsFresh) {
  using namespace std::string_literals;
  const std::string progress = R"("ints":{"FirstTime":1,"TotalCash":5000},"strings":{"PlayerName":"Mia"})";
  const std::string damages[] = {
      R"({"format":"dressup-prefs","version":99,)" + progress + "}",
      R"({"format":"dressup-prefs","version":1,"ints":{"FirstTime":1,"TotalCash":)",
      "\x00\x9f\xff{\"TotalCash\":5000\xfe"s,
  };
  for (const std::string& damaged : damages) {
    SCOPED_TRACE(damaged);
    TempDir dir;
    std::ofstream(fs::path(dir.Path()) / "prefs.json", std::ios::binary) << damaged;
    auto r = RunScenario("wait-scene TutorialMenu 10\nexpect-pref TotalCash 0\nexpect-pref PlayerName (absent)\n",
                         dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), damaged);
    EXPECT_NE(r.output.find("kept it as " + kept[0].string() + "; no backup; starting empty"), std::string::npos)
        << r.output;
    ASSERT_TRUE(fs::exists(fs::path(dir.Path()) / "prefs.json"));  // the fresh profile is saved beside it
    EXPECT_NE(Bytes(fs::path(dir.Path()) / "prefs.json"), damaged);
  }
}

// A profile with one value this build cannot use (hand-edited, written by a newer build) keeps
// every other value: the player's name and coins stay; only that key starts over.
TEST(CrashRecovery, AProfileWithOneUnusableValueKeepsEverythingElse) {
  TempDir dir;
  const std::string bytes =
      R"({"format":"dressup-prefs","version":1,"ints":{"FirstTime":"yes","TotalCash":5000,"ScreenshotIndex":4},)"
      R"("strings":{"PlayerName":"Mia"}})";
  std::ofstream(fs::path(dir.Path()) / "prefs.json", std::ios::binary) << bytes;
  auto r = RunScenario(
      "wait-scene TutorialMenu 10\nexpect-pref FirstTime (absent)\nexpect-pref TotalCash 5000\n"
      "expect-pref PlayerName Mia\nexpect-pref ScreenshotIndex 4\nexpect-text loggedName Mia\n",
      dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("'FirstTime' in " + dir.Path() + "/prefs.json cannot be used"), std::string::npos)
      << r.output;
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Bytes(kept[0]), bytes);
}

}  // namespace
