#pragma once
// The tests that may skip in CI, each with the reason it cannot run there. In a CI run
// (DRESSUP_CI set, as .ci/run does) any other test that skips fails: give CI what the test
// needs (scripts/deps.sh installs the packages) rather than adding it here.
#include <vector>

namespace testsupport {

struct AllowedSkip {
  const char* test;    // the full gtest name, "Suite.Name" ("Prefix/Suite.Name/Param" for a parameter)
  const char* reason;  // why a CI machine cannot give it what it needs
};

// Empty: every skip in the tests is for something scripts/deps.sh installs.
inline const std::vector<AllowedSkip> kAllowedSkips = {};

}  // namespace testsupport
