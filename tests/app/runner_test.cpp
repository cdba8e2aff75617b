// The headless runner: bad command lines and scripts end with exit code 2 and one clear line;
// failed expectations with exit code 1 naming the script line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;

TEST(Runner, BadScriptsAreRejectedWithTheLine) {
  struct Case { const char* script; const char* message; };
  const Case cases[] = {
      {"frames 2\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait\n", "line 1: 'wait' takes 1 argument(s)"},
      {"# comment\nwait soon\n", "line 2: 'soon' is not a number"},
      {"pref-set Key float 1\n", "line 1: pref-set type must be int or string"},
      {"drag 1 2 3\n", "line 1: 'drag' takes 4 or more argument(s)"},
      {"drag 1 2 3 4 0.5 stay\n", "line 1: drag's sixth word must be hold"},
      {"drag 1 2 3 4 hold\n", "line 1: 'hold' is not a number"},
  };
  for (auto& c : cases) {
    TempDir dir;
    auto r = RunScenario(c.script, dir.Path());
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(Runner, FailedExpectationsNameTheLine) {
  // These scripts are well formed but ask for something that does not come true while they run, so
  // the exit code is 1 instead of 2.
  struct Case { const char* script; const char* message; };
  const Case cases[] = {
      {"frames 1\nexpect-scene Menu\n", "line 2: expected scene Menu, saw Launch"},
      {"tap NoSuchButton\n", "line 1: tap: no active object matches NoSuchButton"},
      {"expect-pref TotalCash 5\n", "line 1: expect-pref TotalCash: expected 5, saw (absent)"},
      {"wait-scene Nowhere 1\n", "line 1: wait-scene Nowhere: not reached"},
      {"load NoScene\n", "line 1: load: unknown scene NoScene"},
  };
  for (auto& c : cases) {
    // A fresh folder for each case keeps saved state of one run out of the next; the TotalCash
    // case needs this to see "(absent)".
    TempDir dir;
    auto r = RunScenario(c.script, dir.Path());
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST(Runner, BadCommandLinesAndDataFolders) {
  TempDir dir;
  auto r = RunScenario("frames 1\n", dir.Path(), 1, {"--no-such-flag"});
  EXPECT_EQ(r.exitCode, 2) << r.output;

  std::string file = dir.Path() + "/plain-file";
  { FILE* f = fopen(file.c_str(), "w"); fclose(f); }
  r = RunScenario("frames 1\n", file);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("cannot use data folder"), std::string::npos) << r.output;

  if (geteuid() != 0) {  // root can write anywhere
    std::string ro = dir.Path() + "/read-only";
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    mkdir(ro.c_str(), 0500);
    r = RunScenario("frames 1\n", ro);
    EXPECT_EQ(r.exitCode, 2) << r.output;
  }
  r = RunScenario("frames 1\n", dir.Path(), 1, {"--script", dir.Path() + "/missing.txt"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
}

TEST(Runner, DumpListsScenePathsTextsAndPrefs) {
  TempDir dir;
  auto r = RunScenario("pref-set Some string thing\nframes 2\n", dir.Path());
  // The checks below read the dump, so they only make sense once the run has succeeded.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The script loads no scene, so the dump shows the one the game starts in, at build index 0.
  EXPECT_EQ(r.dump["scene"], "Launch");
  EXPECT_EQ(r.dump["buildIndex"], 0);
  EXPECT_EQ(r.dump["prefs"]["Some"], "thing");
  EXPECT_TRUE(r.dump["objects"].is_array());
  EXPECT_FALSE(r.dump["objects"].empty());
}
