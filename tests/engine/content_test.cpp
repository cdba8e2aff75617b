/*
 * Checks how a program finds its content, starting from the folder it runs in. Most tests build
 * small folder trees under a temporary root and pass a program folder to LocateContent. An
 * installed share folder next to bin wins over a content folder beside the program or one level
 * up, and a candidate without config/settings.json is passed over. The last test asks for a real
 * file of the build tree instead.
 */
#include "engine/content.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A made-up machine: folders with a content tree (config/settings.json) or only an empty folder.
class ContentLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/content_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }
  // Creates the least that counts as content: the settings file, with an empty object in it.
  void MakeContent(const std::string& rel) {
    fs::create_directories(root / rel / "config");
    std::ofstream(root / rel / "config" / "settings.json") << "{}";
  }
  fs::path root;
};

TEST_F(ContentLocationTest, InstalledLayoutThenBuildLinkBesideOrOneUp) {
  struct Case {
    const char* what;
    std::vector<std::string> content;  // folders holding content
    std::vector<std::string> empty;    // folders without it
    const char* programDir;
    const char* expected;  // "" = not found
  };
  const Case cases[] = {
      {"installed", {"usr/share/dressup"}, {}, "usr/bin", "usr/share/dressup"},
      {"installed wins over a link", {"usr/share/dressup", "usr/bin/content"}, {}, "usr/bin", "usr/share/dressup"},
      {"build tree", {"build/content"}, {}, "build", "build/content"},
      {"test program one folder down", {"build/content"}, {}, "build/tests", "build/content"},
      {"a folder without the settings is passed over",
       {"build/content"},
       {"usr/share/dressup"},
       "build",
       "build/content"},
      {"nothing", {}, {"build/content"}, "build", ""},
  };
  for (const Case& c : cases) {
    // Removes the root as well; creating the program folder makes it again, so no case finds
    // folders left by the one before.
    fs::remove_all(root);
    fs::create_directories(root / c.programDir);
    for (const auto& d : c.content) MakeContent(d);
    for (const auto& d : c.empty) fs::create_directories(root / d);
    std::optional<fs::path> found = engine::LocateContent(root / c.programDir);
    if (*c.expected == '\0') {
      EXPECT_FALSE(found) << c.what << ": found " << found.value_or("");
    } else {
      ASSERT_TRUE(found) << c.what;
      // Compares the folders on disk and not the spelling of the paths, so a result that goes
      // through a link or ".." also matches.
      EXPECT_TRUE(fs::equivalent(*found, root / c.expected)) << c.what << ": found " << *found;
    }
  }
}

TEST_F(ContentLocationTest, AMovedInstallFindsItsOwnContent) {
  MakeContent("first/share/dressup");
  fs::create_directories(root / "first/bin");
  // Moving the whole tree after it was filled shows that the search depends on the program's
  // present folder and not on a remembered path.
  fs::rename(root / "first", root / "moved");
  std::optional<fs::path> found = engine::LocateContent(root / "moved/bin");
  ASSERT_TRUE(found);
  // Compares the path itself, so a result that still contained "bin/.." would fail here.
  EXPECT_EQ(*found, root / "moved/share/dressup");
}

TEST(ContentLocation, ThisTestProgramFindsTheBuildTreesContent) {
  // The test programs run from the build tree, whose `content` link leads to the real content.
  EXPECT_TRUE(fs::is_regular_file(engine::ContentPath("art/catalog.json"))) << engine::ContentRoot();
}

}  // namespace
