// Files written so that a kill never leaves them torn, and the temporary files a killed run
// left behind, removed at the next start.
#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using engine::RemoveStaleTempFiles;
using engine::TempFileFor;
using engine::WriteFileAtomically;

// Gives each test an empty folder of its own and deletes it with everything inside afterwards, so
// no test sees files from another.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/atomic_file_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error code, a failed removal is not thrown out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A file that cannot be opened reads as an empty string, so a comparison with expected text
  // fails instead of throwing.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  const fs::path target = dir / "save.json";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "first", error)) << error;
  // Set from inside the callback, so the test also fails if the callback is never run. At that
  // moment the new bytes are complete in the temporary file while the target still holds the old
  // ones.
  bool sawFirstBeforeReplace = false;
  ASSERT_TRUE(WriteFileAtomically(target, "second", error, [&] {
    sawFirstBeforeReplace = Read(target) == "first" && Read(TempFileFor(target)) == "second";
  })) << error;
  EXPECT_TRUE(sawFirstBeforeReplace);
  EXPECT_EQ(Read(target), "second");
  EXPECT_EQ(TempFileFor(target), dir / ".save.json.part");
  EXPECT_FALSE(fs::exists(TempFileFor(target)));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAsItWas) {
  const fs::path target = dir / "save.json";
  std::ofstream(target) << "kept";
  // A folder in that place blocks the write for the root user as well, which permission bits would
  // not.
  fs::create_directory(TempFileFor(target));  // the temporary file cannot be created
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target, "lost", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Read(target), "kept");
  // Committing a source that does not exist must fail before the target is touched.
  EXPECT_FALSE(engine::CommitFileAtomically(dir / "missing.part", target, error));
  EXPECT_EQ(Read(target), "kept");
}

TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedAtStartAndNothingElse) {
  char pattern[] = "/tmp/atomic_file_outside_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path outside = pattern;
  Touch(outside / ".linked.part");
  fs::create_directory_symlink(outside, dir / "link");  // a linked folder is not entered
  fs::create_directories(dir / " assetbundles " / "deep");
  // Stale names either end in ".tmp" or have a leading dot, a name and then ".part". So
  // "notes.part" stays for want of the dot, and ".part" because it has no name in between.
  const char* stale[] = {".prefs.json.part",          "prefs.json.tmp",
                         "prefs.json.bak.tmp",        ".Dressup Game Screenshot 3.png.part",
                         " assetbundles /.test.part", " assetbundles /deep/.a.json.part"};
  const char* kept[] = {"prefs.json", "Dressup Game Screenshot 3.png", "notes.part", ".part", " assetbundles /test"};
  for (const char* name : stale) Touch(dir / name);
  for (const char* name : kept) Touch(dir / name);
  // Six is the length of the stale list; the file behind the link would make it seven.
  EXPECT_EQ(RemoveStaleTempFiles(dir), 6);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(outside / ".linked.part"));
  // This folder lies outside the fixture's own, so the teardown would not remove it.
  fs::remove_all(outside);
}

TEST_F(AtomicFileTest, MovingToAFreeNameNeverReplacesWhatIsThere) {
  std::ofstream(dir / "kept") << "earlier copy";
  std::ofstream(dir / "kept-2") << "second copy";
  std::ofstream(dir / "file") << "new bytes";
  fs::path moved;
  std::string error;
  ASSERT_TRUE(engine::MoveToFreeName(dir / "file", "kept", moved, error)) << error;
  // Numbering starts at 2 and takes the first free name: "kept" and "kept-2" exist, so the file
  // becomes "kept-3", and the folder moved next becomes "kept-4".
  EXPECT_EQ(moved, dir / "kept-3");
  EXPECT_EQ(Read(dir / "kept-3"), "new bytes");
  EXPECT_EQ(Read(dir / "kept"), "earlier copy");
  EXPECT_EQ(Read(dir / "kept-2"), "second copy");
  EXPECT_FALSE(fs::exists(dir / "file"));

  fs::create_directory(dir / "folder");  // a folder moves as a whole
  ASSERT_TRUE(engine::MoveToFreeName(dir / "folder", "kept", moved, error)) << error;
  EXPECT_EQ(moved, dir / "kept-4");
  EXPECT_TRUE(fs::is_directory(moved));

  EXPECT_FALSE(engine::MoveToFreeName(dir / "missing", "other", moved, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir / "other"));
}

}  // namespace
