#pragma once
// Sample cases for the tests of the test programs' own rules: they exist only in a run of this
// program started with DRESSUP_TEST_SAMPLES=1 (RunSamples), never in ctest's list or a plain run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "support/program_run.h"
#include "support/scenario.h"

namespace harness {

class Sample : public testing::Test {
 public:
  explicit Sample(std::function<void()> run) : body(std::move(run)) {}
  void TestBody() override { body(); }

 private:
  std::function<void()> body;
};

// Registers `Suite.Name` running `body` when this is a samples run; call while the program starts.
inline bool RegisterSample(const char* suite, const char* name, std::function<void()> body) {
  if (!std::getenv("DRESSUP_TEST_SAMPLES")) return false;
  testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__,
                        [body]() -> testing::Test* { return new Sample(body); });
  return true;
}

// Runs this test program on the samples `filter` names, in CI (DRESSUP_CI=1) or not.
inline testsupport::RunResult RunSamples(const std::string& filter, bool inCi) {
  std::vector<std::string> env;
  for (const std::string& e : testsupport::ThisEnvironment())
    if (e.rfind("DRESSUP_CI=", 0) != 0) env.push_back(e);
  env.push_back("DRESSUP_TEST_SAMPLES=1");
  if (inCi) env.push_back("DRESSUP_CI=1");
  testsupport::TempDir dir;
  return testsupport::RunProgram({"/proc/self/exe", "--gtest_filter=" + filter, "--gtest_color=no"}, env,
                                 dir.Path() + "/output.txt", std::chrono::seconds(120));
}

}  // namespace harness
