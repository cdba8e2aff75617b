#include "support/test_environment.h"

#include <cstdlib>

namespace testsupport {

void ApplyTestEnvironment() {
  for (const TestVariable& v : kTestEnvironment) {
    const char* now = std::getenv(v.name);
    if (!now || !*now) setenv(v.name, v.value, 1);
  }
}

namespace {
// Why: set while the program starts, before main() and before any test starts SDL.
const bool applied = [] {
  ApplyTestEnvironment();
  return true;
}();
}  // namespace

}  // namespace testsupport
