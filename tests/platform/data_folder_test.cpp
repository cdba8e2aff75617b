/*
 * Checks how the data folder is chosen and prepared: an explicit path beats XDG_DATA_HOME, which
 * beats HOME. Resolve reads variables through FakeEnv, so the real environment plays no part. It
 * also creates the folder and tests that it can be written, and a failure shows in Writable,
 * Problem and the log.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/log.h"
#include "platform_test_util.h"

using platform::DataFolder;
using platformtest::FakeEnv;
using platformtest::TempDir;

namespace fs = std::filesystem;

namespace {
TEST(DataFolderTest, ExplicitFolderThenXdgDataHomeThenHome) {
  TempDir t;
  const std::string root = t.Path().string();
  struct Case {
    const char* what;
    fs::path explicitDir;
    std::map<std::string, std::string> env;
    fs::path expected;
  };
  // The variables name a base to which dressup is added, while an explicit folder is used as
  // given. The last two rows share a folder, so an existing one must be accepted too.
  const Case cases[] = {
      {"explicit wins", t / "mine", {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}}, t / "mine"},
      {"explicit is normalised", t / "a/../b", {}, t / "b"},
      {"XDG_DATA_HOME", "", {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}}, t / "xdg/dressup"},
      {"relative XDG_DATA_HOME is ignored",
       "",
       {{"XDG_DATA_HOME", "rel"}, {"HOME", root + "/home"}},
       t / "home/.local/share/dressup"},
      {"home", "", {{"HOME", root + "/home"}}, t / "home/.local/share/dressup"},
  };
  for (const Case& c : cases) {
    DataFolder f = DataFolder::Resolve(c.explicitDir, FakeEnv(c.env));
    EXPECT_EQ(f.Path(), c.expected) << c.what;
    EXPECT_TRUE(f.Writable()) << c.what;
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(c.expected), fs::directory_iterator()), 0)
        << "the write probe is cleaned up: " << c.what;
  }
}

TEST(DataFolderTest, UnusableFolderIsReportedInOneLine) {
  TempDir t;
  platformtest::WriteFile(t / "file", "in the way");
  engine::LogCapture log;
  // A regular file sits where a parent folder is needed, which fails even for a user whom
  // permissions don't stop.
  DataFolder f = DataFolder::Resolve(t / "file" / "data", FakeEnv({}));
  EXPECT_FALSE(f.Writable());
  EXPECT_FALSE(f.Problem().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count((t / "file" / "data").string()), 1);
}

TEST(DataFolderTest, UnresolvedFolderIsEmptyAndNotWritable) {
  DataFolder f;
  EXPECT_TRUE(f.Path().empty());
  EXPECT_FALSE(f.Writable());
}

}  // namespace
