// Every test starts from a fresh engine: before each test the engine's process-wide state is
// reset as making a World resets it, so the tests of one program pass in any order and alone.
#include <gtest/gtest.h>

#include "engine/engine_state.h"

namespace {
class FreshEngine : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::ResetEngineState(); }
};

// Why: a listener appended while the program starts is in place before the first test runs,
// whichever main() the program has.
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine);
  return true;
}();
}  // namespace
