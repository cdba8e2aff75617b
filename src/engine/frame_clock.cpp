/*
 * Measures one frame at a time from shared process-wide values: BeginFrame clears them, the first
 * present fixes the end of the work, and waits add up until WorkMs subtracts them.
 */
#include "engine/frame_clock.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point frameStart = Clock::now();
Clock::time_point presentAt{};
bool presented = false;
double waited = 0;
}  // namespace

void FrameClock::BeginFrame() {
  frameStart = Clock::now();
  presented = false;
  waited = 0;
}

void FrameClock::MarkPresent() {
  if (presented) return;  // the first present of a frame ends its work
  presentAt = Clock::now();
  presented = true;
}

void FrameClock::AddWait(double seconds) { waited += std::max(0.0, seconds); }

// A present 12 ms after the start with 0.004 s waited gives 8 ms; waits longer than the span give
// 0.
double FrameClock::WorkMs() {
  Clock::time_point end = presented ? presentAt : Clock::now();
  double ms = std::chrono::duration<double, std::milli>(end - frameStart).count() - waited * 1000;
  return std::max(0.0, ms);
}

double FrameClock::MsSincePresent() {
  return presented ? std::chrono::duration<double, std::milli>(Clock::now() - presentAt).count() : 0;
}

}  // namespace engine
