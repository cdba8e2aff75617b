// A frame's work runs from its start to its present call, less the pacing waits made in it.
// Why no speed is judged: every bound below comes from clocks read around the calls, so a
// slow or loaded machine only moves the figures, never the verdict.
#include "engine/frame_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using engine::FrameClock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

TEST(FrameClock, APacingWaitIsNotWorkAndTheWorkEndsAtThePresent) {
  const Clock::time_point before = Clock::now();
  FrameClock::BeginFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  FrameClock::AddWait(0.040);
  FrameClock::MarkPresent();
  const double upToPresent = MsSince(before);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // after the present: not work
  FrameClock::MarkPresent();                                   // a second present moves nothing
  const double work = FrameClock::WorkMs();
  EXPECT_GE(work, 0);
  EXPECT_LE(work, upToPresent - 40 + 0.01) << "the pacing wait was counted as work";
  EXPECT_GE(FrameClock::MsSincePresent(), 30);
}

TEST(FrameClock, AFrameThatPresentsNothingWorksUntilNowAndANewFrameStartsAfresh) {
  FrameClock::BeginFrame();
  FrameClock::AddWait(0.010);
  FrameClock::MarkPresent();
  const Clock::time_point start = Clock::now();
  FrameClock::BeginFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double work = FrameClock::WorkMs();
  EXPECT_GE(work, 20 - 0.01) << "the last frame's wait or present carried over";
  EXPECT_LE(work, MsSince(start) + 0.01);
  EXPECT_EQ(FrameClock::MsSincePresent(), 0);
}

}  // namespace
