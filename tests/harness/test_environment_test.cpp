// Every test program runs with SDL's dummy drivers and a quiet log, which it sets for itself.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
using testsupport::kTestEnvironment;

// The three variables as they were, put back when the object goes.
class SavedVariables {
 public:
  SavedVariables() {
    for (const auto& v : kTestEnvironment) {
      const char* now = std::getenv(v.name);
      saved.push_back(now ? std::optional<std::string>(now) : std::nullopt);
    }
  }
  ~SavedVariables() {
    for (size_t i = 0; i < saved.size(); ++i) {
      if (saved[i]) setenv(kTestEnvironment[i].name, saved[i]->c_str(), 1);
      if (!saved[i]) unsetenv(kTestEnvironment[i].name);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved;
};

TEST(TestEnvironment, ThisProgramSeesTheDummyDriversAndTheQuietLog) {
  for (const auto& v : kTestEnvironment) {
    const char* value = std::getenv(v.name);
    ASSERT_NE(value, nullptr) << v.name << " is not set";
    EXPECT_STRNE(value, "") << v.name;
  }
}

TEST(TestEnvironment, FillsWhatTheCallerLeftUnsetOrEmptyAndKeepsWhatItChose) {
  SavedVariables saved;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "", 1);
  unsetenv("DRESSUP_LOG_QUIET");
  testsupport::ApplyTestEnvironment();
  EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "x11");
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  EXPECT_STREQ(std::getenv("DRESSUP_LOG_QUIET"), "1");
}

}  // namespace
