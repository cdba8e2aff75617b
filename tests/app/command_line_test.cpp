// The command line's answers that end the program at once: its version, its help, a data
// folder named empty, and output that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/scenario.h"

namespace {

using testsupport::RunGame;

// Counts line ends, so a last line without one is left out: "a\nb" gives 1.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, VersionAndHelpSucceed) {
  auto version = RunGame({"--version"});
  EXPECT_EQ(version.exitCode, 0) << version.err;
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test.
  EXPECT_EQ(version.out.rfind("dressup ", 0), 0u) << version.out;
  EXPECT_EQ(Lines(version.out), 1) << version.out;

  auto help = RunGame({"--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST(CommandLine, OutputThatCannotBeWrittenFailsInOneLine) {
  for (const char* option : {"--help", "--version", "--script-help"}) {
    // Opening /dev/full works but every write to it fails as if the disk were full.
    auto r = RunGame({option}, "/dev/full");
    EXPECT_EQ(r.exitCode, 1) << option << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("dressup: cannot write to standard output: ", 0), 0u) << option << "\n" << r.err;
    EXPECT_EQ(Lines(r.err), 1) << option << "\n" << r.err;
  }
}

TEST(CommandLine, AnEmptyDataFolderNameIsRefused) {
  // The empty name is tried both as the last argument and with other options after it, where it
  // must not swallow the next one.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--data-dir", ""},
        std::vector<std::string>{"--data-dir", "", "--headless", "--seed", "3"}}) {
    auto r = RunGame(args);
    // Refused arguments exit with 2, unlike the 1 expected above for output that cannot be
    // written.
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_EQ(r.out, "") << "the demo did not play";
  }
}

}  // namespace
