// A skipped test is listed at the end of its program's run, and in CI it fails the run unless
// it is one of the allowed skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples.h"

namespace {
using testsupport::ShownInFailure;

// Checks the skip rules by running this program again on two samples, one that skips and one that
// passes, then reading the exit code and output. The samples exist only in those inner runs, so
// the deliberate skip does not count against the outer one. RunSamples drops any inherited
// DRESSUP_CI, so the outside CI case holds on a CI machine too.
const bool samples = harness::RegisterSample("SkipSample", "WantsAToolThatIsMissing",
                                             [] { GTEST_SKIP() << "the sample tool is not installed"; }) &&
                     harness::RegisterSample("SkipSample", "Runs", [] { SUCCEED(); });

struct Case {
  const char* what;
  bool inCi;
  int exitCode;
  std::vector<std::string> shown;  // each somewhere in the run's output
};

TEST(SkipPolicy, ASkipIsListedAndFailsOnlyInCi) {
  // Joined below to the count line, so the entry has to follow "Skipped in this run: 1" directly.
  const std::string listed = "  skipped SkipSample.WantsAToolThatIsMissing: the sample tool is not installed\n";
  const Case cases[] = {
      {"outside CI",
       false,
       0,
       {"[  SKIPPED ] SkipSample.WantsAToolThatIsMissing", "Skipped in this run: 1\n" + listed}},
      {"in CI",
       true,
       1,
       {"skipped in CI, where every test must run (the sample tool is not installed)", "tests/support/allowed_skips.h",
        "[  FAILED  ] SkipSample.WantsAToolThatIsMissing", "[       OK ] SkipSample.Runs",
        "Skipped in this run: 1\n" + listed}},
  };
  for (const Case& c : cases) {
    // The filter takes both samples, so in CI the run must fail for the skip while Runs is still
    // reported as OK.
    const testsupport::RunResult run = harness::RunSamples("SkipSample.*", c.inCi);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << ShownInFailure(run.output);
    for (const std::string& text : c.shown)
      EXPECT_NE(run.output.find(text), std::string::npos) << c.what << ": no \"" << ShownInFailure(text) << "\" in\n"
                                                          << ShownInFailure(run.output);
  }
}

TEST(SkipPolicy, ARunWithoutSkipsListsNone) {
  // Uses the stricter CI mode, to show that it does not fail a run without skips.
  const testsupport::RunResult run = harness::RunSamples("SkipSample.Runs", true);
  EXPECT_EQ(run.exitCode, 0) << ShownInFailure(run.output);
  EXPECT_EQ(run.output.find("Skipped in this run"), std::string::npos) << ShownInFailure(run.output);
}

}  // namespace
