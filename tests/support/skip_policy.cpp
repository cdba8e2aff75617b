// Skips are counted, not hidden: each test program ends its run with a list of the tests that
// skipped and why, and in CI (DRESSUP_CI set) a skip is a failure unless allowed_skips.h lists
// the test, so a CI machine that lacks a tool or a font cannot quietly lose the tests needing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/allowed_skips.h"

namespace testsupport {
namespace {

bool InCi() {
  const char* v = std::getenv("DRESSUP_CI");
  return v && *v && std::string_view(v) != "0";
}

const AllowedSkip* FindAllowed(const std::string& test) {
  for (const AllowedSkip& a : kAllowedSkips)
    if (test == a.test) return &a;
  return nullptr;
}

const testing::TestPartResult* SkipOf(const testing::TestResult& result) {
  for (int i = 0; i < result.total_part_count(); ++i)
    if (result.GetTestPartResult(i).skipped()) return &result.GetTestPartResult(i);
  return nullptr;
}

class SkipPolicy : public testing::EmptyTestEventListener {
  struct Seen {
    std::string test, reason;
    const AllowedSkip* allowed;
  };

  // Why here: the end of a test is reported to the listeners in reverse order, so this runs
  // before the result printer's report of the same test, which then shows the failure added.
  void OnTestEnd(const testing::TestInfo& info) override {
    const testing::TestResult& result = *info.result();
    if (!result.Skipped()) return;
    const testing::TestPartResult* skip = SkipOf(result);
    std::string reason = skip ? skip->message() : "";
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    const std::string test = std::string(info.test_suite_name()) + "." + info.name();
    const AllowedSkip* allowed = FindAllowed(test);
    seen.push_back({test, reason, allowed});
    if (InCi() && !allowed) {
      ADD_FAILURE_AT(skip && skip->file_name() ? skip->file_name() : "unknown file", skip ? skip->line_number() : 0)
          << "skipped in CI, where every test must run (" << reason
          << "); install what it needs in scripts/deps.sh, or list it with its reason in "
             "tests/support/allowed_skips.h";
    }
  }

  void OnTestProgramEnd(const testing::UnitTest&) override {
    if (seen.empty()) return;
    std::printf("Skipped in this run: %zu\n", seen.size());
    for (const Seen& s : seen) {
      std::printf("  skipped %s: %s", s.test.c_str(), s.reason.c_str());
      if (s.allowed) std::printf(" (allowed in CI: %s)", s.allowed->reason);
      std::printf("\n");
    }
    std::fflush(stdout);
  }

  std::vector<Seen> seen;
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new SkipPolicy);
  return true;
}();

}  // namespace
}  // namespace testsupport
