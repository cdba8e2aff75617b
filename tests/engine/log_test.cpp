/*
 * Checks that log lines are neither lost nor held back. Lines written by several threads at once
 * must all reach a LogCapture. QuietStderr must drop raw writes to the error stream while the
 * log's own lines still come out, and must give the stream back when it ends.
 */
#include "engine/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Log, LinesFromSeveralThreadsAllReachTheCapture) {
  LogCapture log;
  constexpr int kThreads = 4, kLines = 400;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(log.Count("worker "), kThreads * kLines);
  // The space after the number ends it, so that "worker 1 " could not also match a worker 10.
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(log.Count("worker " + std::to_string(t) + " "), kLines);
}

// Turns the log's own output on for one test (test runs usually keep it quiet).
class LogOutputOn {
 public:
  LogOutputOn() {
    // The value is copied because the pointer from getenv need not survive unsetenv. If the
    // variable was not set, nothing is saved and the destructor leaves it unset.
    if (const char* v = std::getenv(kQuiet)) saved = v;
    unsetenv(kQuiet);
  }
  ~LogOutputOn() {
    if (saved) setenv(kQuiet, saved->c_str(), 1);
  }

 private:
  static constexpr const char* kQuiet = "DRESSUP_LOG_QUIET";
  std::optional<std::string> saved;
};

TEST(Log, QuietStderrDropsOtherWritesButKeepsTheLogsLines) {
  LogOutputOn output;
  testing::internal::CaptureStderr();
  {
    QuietStderr quiet;
    const char noise[] = "library noise\n";
    // Writes straight to descriptor 2, below the C and C++ streams, as a library might. The size
    // leaves out the closing null character.
    ASSERT_EQ(write(2, noise, sizeof noise - 1), static_cast<ssize_t>(sizeof noise - 1));
    Log("a line of the game's own");
  }
  const char after[] = "written after\n";
  ASSERT_EQ(write(2, after, sizeof after - 1), static_cast<ssize_t>(sizeof after - 1));
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text.find("library noise"), std::string::npos) << text;
  EXPECT_NE(text.find("a line of the game's own"), std::string::npos) << text;
  EXPECT_NE(text.find("written after"), std::string::npos) << "stderr is back afterwards: " << text;
}

}  // namespace
}  // namespace engine
