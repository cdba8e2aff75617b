// The gallery's PNG check made once per file: remembered while the file's size and time stay,
// made again when the file was rewritten or damaged, and forgotten for files that went.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/log.h"
#include "game/screenshots/png_check_memo.h"
#include "screens_fixture.h"

namespace {
namespace fs = std::filesystem;
using game::PngCheckMemo;
using screenstest::ReadAll;
using screenstest::WriteAll;
using screenstest::WritePng;

// Sets the file's modification time to `seconds` after the epoch (a rewrite in the same
// instant could otherwise keep it).
void Touch(const fs::path& path, long seconds) {
  // The first entry is the access time and the second the modification time, both in whole
  // seconds. A failed ASSERT here leaves only this helper, so the calling test goes on.
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(PngCheckMemo, EachFileIsReadOnceUntilItChanges) {
  testsupport::TempDir dir;
  const fs::path a = fs::path(dir.Path()) / "a.png", b = fs::path(dir.Path()) / "b.png";
  WritePng(a, 30, 50);
  WritePng(b, 20, 10);
  PngCheckMemo memo;
  EXPECT_TRUE(memo.Check(a).ok);
  EXPECT_TRUE(memo.Check(b).ok);
  // One check for each file; the loop below must not raise this number.
  EXPECT_EQ(memo.ChecksMade(), 2u);
  for (int i = 0; i < 3; ++i) {
    // The remembered answer has to carry the picture's size as well, not only the verdict.
    const PngCheckMemo::Result again = memo.Check(a);
    EXPECT_TRUE(again.ok);
    EXPECT_EQ(again.size.x, 30);
    EXPECT_EQ(again.size.y, 50);
  }
  EXPECT_EQ(memo.ChecksMade(), 2u) << "unchanged files are not read again";

  struct Change {
    const char* what;
    std::function<void(const fs::path&)> apply;
    bool ok;
  };
  // The intact bytes are kept because two changes derive damaged versions from them and the last
  // one puts them back. The lambdas refer to this string, so it must outlive them.
  const std::string whole = ReadAll(a);
  const Change changes[] = {
      {"cut short", [&](const fs::path& p) { WriteAll(p, whole.substr(0, whole.size() / 2)); }, false},
      {"damaged in place, same size",
       [&](const fs::path& p) {
         std::string bytes = whole;
         // Flips a single bit 20 bytes before the end. The length stays the same, so only the
         // modification time can tell the memo that the file changed.
         bytes[bytes.size() - 20] = static_cast<char>(bytes[bytes.size() - 20] ^ 0x40);
         WriteAll(p, bytes);
       },
       false},
      {"whole again", [&](const fs::path& p) { WriteAll(p, whole); }, true},
  };
  // Each change gets its own time: 1000010, 1000020, then 1000030. Without that step, the damaged
  // and the restored file, equal in size, could look like the same file.
  long time = 1000000;
  for (const Change& c : changes) {
    const uint64_t before = memo.ChecksMade();
    c.apply(a);
    // This must follow the write, which sets a modification time of its own.
    Touch(a, time += 10);
    const PngCheckMemo::Result r = memo.Check(a);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    // A problem text is present exactly when the check failed.
    EXPECT_EQ(r.problem.empty(), c.ok) << c.what << ": " << r.problem;
    EXPECT_EQ(memo.ChecksMade(), before + 1) << c.what << ": a changed file is read again";
  }
}

TEST(PngCheckMemo, FilesThatWentAreForgotten) {
  testsupport::TempDir dir;
  const fs::path folder(dir.Path());
  for (const char* n : {"a.png", "b.png", "c.png"}) WritePng(folder / n);
  PngCheckMemo memo;
  for (const char* n : {"a.png", "b.png", "c.png"}) memo.Check(folder / n);
  EXPECT_EQ(memo.Size(), 3u);
  // Drops the entries of this folder whose names are not in the list; here a.png and c.png go,
  // although both files still exist.
  memo.KeepOnly(folder, {"b.png"});
  EXPECT_EQ(memo.Size(), 1u);
  memo.Check(folder / "b.png");
  // Still the three checks from the first round, so this one was answered from memory.
  EXPECT_EQ(memo.ChecksMade(), 3u) << "the file kept is still remembered";
  EXPECT_FALSE(memo.Check(folder / "missing.png").ok);
  EXPECT_EQ(memo.Size(), 1u) << "a missing file leaves nothing behind";
}

}  // namespace

namespace {
TEST(PngCheckMemo, ALaterRunRecallsWhatTheFolderKeptAndReadsNoUnchangedFile) {
  testsupport::TempDir dir;
  const fs::path folder(dir.Path());
  WritePng(folder / "a.png", 30, 50);
  WritePng(folder / "b.png");
  screenstest::WriteAll(folder / "broken.png", "not a picture");
  {
    // The inner block ends this memo before the next one is made, so only the file it kept can
    // pass anything on.
    PngCheckMemo first;
    first.Recall(folder);
    for (const char* n : {"a.png", "b.png", "broken.png"}) first.Check(folder / n);
    std::string why;
    ASSERT_TRUE(first.Keep(folder, why)) << why;
  }
  ASSERT_TRUE(fs::exists(folder / PngCheckMemo::kFileName));
  PngCheckMemo later;
  later.Recall(folder);
  // The failed check is recalled along with the good one, including its problem text, so a broken
  // file need not be read whole in every run.
  const PngCheckMemo::Result a = later.Check(folder / "a.png"), broken = later.Check(folder / "broken.png");
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.size.x, 30);
  EXPECT_FALSE(broken.ok);
  EXPECT_FALSE(broken.problem.empty());
  EXPECT_EQ(later.ChecksMade(), 0u) << "nothing read whole";
  // A file deleted outside the game leaves the kept file at the next listing, though nothing
  // else needed checking.
  fs::remove(folder / "broken.png");
  // No check has been made since the recall, so dropping an entry must by itself be enough for
  // Keep to write the file anew.
  later.KeepOnly(folder, {"a.png", "b.png"});
  std::string why;
  ASSERT_TRUE(later.Keep(folder, why)) << why;
  EXPECT_EQ(ReadAll(folder / PngCheckMemo::kFileName).find("broken.png"), std::string::npos);
  WriteAll(folder / "b.png", "cut");
  // The new time marks b.png as changed, so its recalled entry no longer applies, while a.png is
  // left alone.
  Touch(folder / "b.png", 2000000);
  EXPECT_FALSE(later.Check(folder / "b.png").ok);
  EXPECT_EQ(later.ChecksMade(), 1u) << "the changed file is read";
  // Forget clears both the kept file on disk and the entries in memory, as the two checks below
  // show.
  later.Forget(folder);
  EXPECT_FALSE(fs::exists(folder / PngCheckMemo::kFileName));
  EXPECT_EQ(later.Size(), 0u);
}

TEST(PngCheckMemo, AKeptFileThatMakesNoSenseIsPassedOver) {
  testsupport::TempDir dir;
  const fs::path folder(dir.Path());
  WritePng(folder / "a.png");
  // What a.png's entry would be if it were taken: its true stamp, said to be damaged.
  struct stat st {};
  ASSERT_EQ(::stat((folder / "a.png").c_str(), &st), 0);
  // An entry holds the file size, the modification time in nanoseconds, the verdict, two numbers
  // for the picture size and the problem text. A time of 5 s and 7 ns becomes 5000000007, and
  // widening to 64 bits comes before the multiplication so that it cannot overflow. The picture is
  // really whole, so a false verdict can only come from this entry.
  const std::string aWouldBe = "\"a.png\": [" + std::to_string(st.st_size) + ", " +
                               std::to_string(int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec) +
                               ", false, 0, 0, \"bad\"]";
  struct Case {
    const char* what;
    std::string text;
    // False where the file as a whole can be read and only an entry in it is unusable; that passes
    // without a log line.
    bool logged;  // the whole file is unreadable, which the log says
  };
  // Several cases put the believable entry before the fault, so a reader that took entries as it
  // went would be caught. The substr(9) drops the name, colon and space, which are 9 characters,
  // and leaves the bare list.
  const Case cases[] = {
      {"not JSON", "{{{", true},
      {"cut short", R"({"files": {)" + aWouldBe + R"(, "b.png": [1, 2)", true},
      {"text after it", R"({"files": {)" + aWouldBe + R"(}, "version": 1} {)", true},
      {"another version", R"({"version": 2, "files": {"a.png": [1, 1, true, 9, 16, ""]}})", true},
      {"a version that is text", R"({"files": {)" + aWouldBe + R"(}, "version": "1"})", true},
      {"files that are no object", R"({"version": 1, "files": [)" + aWouldBe.substr(9) + "]}", true},
      {"a later files wins", R"({"version": 1, "files": {)" + aWouldBe + R"(}, "files": 3})", true},
      {"wrong shapes", R"({"version": 1, "files": {"a.png": "yes", "b.png": [1, 2, 3]}})", false},
      {"a later entry wins", R"({"version": 1, "files": {)" + aWouldBe + R"(, "a.png": [[1], 1, false, 0, 0, ""]}})",
       false},
      {"a stamp that is not the file's", R"({"version": 1, "files": {"a.png": [1, 1, false, 0, 0, "bad"]}})", false},
      {"a name with a folder", R"({"version": 1, "files": {"../a.png": [1, 1, false, 0, 0, "bad"]}})", false},
  };
  for (const Case& c : cases) {
    WriteAll(folder / PngCheckMemo::kFileName, c.text);
    // The capture has to start before the recall, so that a complaint made while the kept file is
    // read gets counted.
    engine::LogCapture logs;
    PngCheckMemo memo;
    memo.Recall(folder);
    EXPECT_TRUE(memo.Check(folder / "a.png").ok) << c.what;
    // One check means that nothing was taken from the kept file and the picture itself was read.
    EXPECT_EQ(memo.ChecksMade(), 1u) << c.what << ": checked afresh";
    EXPECT_EQ(logs.Count("are not readable; the pictures are checked again"), c.logged ? 1 : 0) << c.what;
  }
  // The same entry in a whole file is taken, so each case above fails by its fault alone.
  WriteAll(folder / PngCheckMemo::kFileName, R"({"files": {)" + aWouldBe + R"(}, "version": 1})");
  PngCheckMemo memo;
  memo.Recall(folder);
  // The wrong verdict is the proof here: the picture is good, so this answer came from the kept
  // entry, and no file was read for it.
  EXPECT_FALSE(memo.Check(folder / "a.png").ok);
  EXPECT_EQ(memo.ChecksMade(), 0u);
}
}  // namespace
