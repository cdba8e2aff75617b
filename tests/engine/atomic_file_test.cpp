// Files written so that a kill never leaves them torn, and the temporary files a killed run
// left behind, removed at the next start.
#include "engine/atomic_file.h"
#include "engine/file_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using engine::RemoveStaleTempFiles;
using engine::TempFileFor;
using engine::WriteFileAtomically;

// Gives each test a new, empty folder of its own, so a test may count the folder's entries and
// know that a surplus one is a temporary file left behind.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's in place, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/atomic_file_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // With an error_code remove_all reports a failure here instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a
  // missing file fails a comparison with real content.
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
  bool sawFirstBeforeReplace = false;
  // The callback runs once the new bytes are in the temporary file but before it takes the
  // target's name. At that moment the target must still read "first" while a temporary file beside
  // it already holds all of "second", which is what a kill at that point would leave on disk.
  ASSERT_TRUE(WriteFileAtomically(target, "second", error, [&] {
    bool tempHoldsSecond = false;
    for (const auto& entry : fs::directory_iterator(dir))
      tempHoldsSecond |= engine::IsTempFileName(entry.path().filename().string()) && Read(entry.path()) == "second";
    sawFirstBeforeReplace = Read(target) == "first" && tempHoldsSecond;
  })) << error;
  EXPECT_TRUE(sawFirstBeforeReplace);
  EXPECT_EQ(Read(target), "second");
  // The distance between the begin and end iterators is the number of entries: one, the target
  // itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Two writers of one file (two copies of a program, a writer thread beside the frame) each get
// a temporary file of their own: neither truncates nor renames the other's half-written bytes.
TEST_F(AtomicFileTest, EachWriteHasATemporaryFileOfItsOwn) {
  const fs::path target = dir / "prefs.json";
  fs::path first, second;
  std::string error;
  // Both descriptors are open at the same time, as with two writers that overlap. Each call
  // returns a descriptor, negative on failure, and puts the path it made in its second argument.
  const int a = engine::CreateTempFileFor(target, first, error);
  const int b = engine::CreateTempFileFor(target, second, error);
  ASSERT_GE(a, 0) << error;
  ASSERT_GE(b, 0) << error;
  EXPECT_NE(first, second);
  ASSERT_TRUE(engine::Files().Write(a, "from the first writer"));
  ASSERT_TRUE(engine::Files().Write(b, "second"));
  engine::Files().Close(a);
  engine::Files().Close(b);
  // The first text is the longer one on purpose. Had both descriptors led to one file, the second
  // write would have changed its start, giving "secondhe first writer".
  EXPECT_EQ(Read(first), "from the first writer");
  for (const fs::path& temp : {first, second}) {
    const std::string name = temp.filename().string();
    EXPECT_EQ(temp.parent_path(), dir);
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(name.rfind(".prefs.json.", 0), 0u) << name;
    // Only the length is compared, as the six characters in the middle differ from call to call:
    // 12 for ".prefs.json.", 6 for those and 5 for ".part", 23 in all.
    EXPECT_EQ(name.size(), std::string(".prefs.json.XXXXXX.part").size()) << name;
    EXPECT_TRUE(engine::IsTempFileName(name)) << name;
  }
  EXPECT_NE(TempFileFor(target), TempFileFor(target));
}

// The real file system, except that no new file can be made (a full disk).
class NoRoomFileSystem : public engine::FileSystem {
 public:
  int CreateNew(const fs::path&) override {
    // The error text is expected to name the cause, so errno must be set just as a failing system
    // call would set it.
    errno = ENOSPC;
    return -1;
  }
  bool Write(int fd, std::string_view bytes) override { return real.Write(fd, bytes); }
  bool Sync(int fd) override { return real.Sync(fd); }
  bool Close(int fd) override { return real.Close(fd); }
  bool SyncFile(const fs::path& p) override { return real.SyncFile(p); }
  bool SyncFolder(const fs::path& p) override { return real.SyncFolder(p); }
  bool Rename(const fs::path& a, const fs::path& b) override { return real.Rename(a, b); }
  bool RenameNoReplace(const fs::path& a, const fs::path& b) override { return real.RenameNoReplace(a, b); }
  bool Link(const fs::path& a, const fs::path& b) override { return real.Link(a, b); }
  bool Remove(const fs::path& p) override { return real.Remove(p); }

 private:
  // Bound when this object is made, before UseFileSystem puts it in place. Asking engine::Files()
  // inside each call instead could lead back to this object and recurse without end.
  engine::FileSystem& real = engine::Files();
};

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAsItWas) {
  const fs::path target = dir / "save.json";
  std::ofstream(target) << "kept";
  std::string error;
  {
    NoRoomFileSystem full;
    // Holds only to the end of this block; the commit further down has to run on the real file
    // system, so that it fails for its missing source and not for lack of room.
    engine::UseFileSystem use(full);
    EXPECT_FALSE(WriteFileAtomically(target, "lost", error));
  }
  EXPECT_NE(error.find("No space"), std::string::npos) << error;
  EXPECT_EQ(Read(target), "kept");
  EXPECT_FALSE(engine::CommitFileAtomically(dir / "missing.part", target, error));
  EXPECT_EQ(Read(target), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedAtStartAndNothingElse) {
  char pattern[] = "/tmp/atomic_file_outside_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path outside = pattern;
  // Its name has the stale form, so it survives only if the walk stays out of the link.
  Touch(outside / ".linked.part");
  fs::create_directory_symlink(outside, dir / "link");  // a linked folder is not entered
  // Made beforehand because opening a file for writing does not create the folders on its path.
  fs::create_directories(dir / " assetbundles " / "deep");
  const char* stale[] = {".prefs.json.part",           "prefs.json.tmp",
                         "prefs.json.bak.tmp",         ".Dressup Game Screenshot 3.png.part",
                         " assetbundles /.test.part",  " assetbundles /deep/.a.json.part",
                         ".prefs.json.bak.x7Kq2Z.part"};
  // Near misses: "notes.part" lacks the leading dot, and ".part" has no name between the dot and
  // the ending.
  const char* kept[] = {"prefs.json", "Dressup Game Screenshot 3.png", "notes.part", ".part", " assetbundles /test"};
  for (const char* name : stale) Touch(dir / name);
  for (const char* name : kept) Touch(dir / name);
  // The result counts the files removed: the seven names in stale, two of them in nested folders.
  EXPECT_EQ(RemoveStaleTempFiles(dir), 7);
  for (const char* name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(outside / ".linked.part"));
  fs::remove_all(outside);
}

TEST_F(AtomicFileTest, MovingToAFreeNameNeverReplacesWhatIsThere) {
  std::ofstream(dir / "kept") << "earlier copy";
  std::ofstream(dir / "kept-2") << "second copy";
  std::ofstream(dir / "file") << "new bytes";
  fs::path moved;
  std::string error;
  // "kept" and "kept-2" are both taken, so the file must land on the next number, "kept-3", and
  // the path chosen comes back in moved.
  ASSERT_TRUE(engine::MoveToFreeName(dir / "file", "kept", moved, error)) << error;
  EXPECT_EQ(moved, dir / "kept-3");
  EXPECT_EQ(Read(dir / "kept-3"), "new bytes");
  EXPECT_EQ(Read(dir / "kept"), "earlier copy");
  EXPECT_EQ(Read(dir / "kept-2"), "second copy");
  EXPECT_FALSE(fs::exists(dir / "file"));

  fs::create_directory(dir / "folder");  // a folder moves as a whole
  ASSERT_TRUE(engine::MoveToFreeName(dir / "folder", "kept", moved, error)) << error;
  EXPECT_EQ(moved, dir / "kept-4");
  EXPECT_TRUE(fs::is_directory(moved));

  // A source that does not exist must fail with a message and leave nothing under the wanted name.
  EXPECT_FALSE(engine::MoveToFreeName(dir / "missing", "other", moved, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir / "other"));
}

// A folder's entries are told apart from the listing itself, exactly as symlink_status tells
// them: a link to a file or a folder, even a dangling one, stays a link.
TEST_F(AtomicFileTest, ListedEntriesAreTheirOwnTypeWithoutFollowingLinks) {
  Touch(dir / "file");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "file", dir / "link to file");
  fs::create_directory_symlink(dir / "folder", dir / "link to folder");
  fs::create_symlink(dir / "nothing", dir / "dangling link");
  const std::map<std::string, fs::file_type> expected = {{"file", fs::file_type::regular},
                                                         {"folder", fs::file_type::directory},
                                                         {"link to file", fs::file_type::symlink},
                                                         {"link to folder", fs::file_type::symlink},
                                                         {"dangling link", fs::file_type::symlink}};
  // Keyed by name because a directory listing comes in no fixed order. Comparing whole maps also
  // catches an entry that is missing or unexpected.
  std::map<std::string, fs::file_type> seen;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    seen[entry.path().filename().string()] = engine::OwnType(entry);
  EXPECT_EQ(seen, expected);
}

}  // namespace
