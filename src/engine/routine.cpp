/*
 * Builds wait requests whose until starts as a relative delay, which Stamp turns into a clock
 * value as the coroutine suspends.
 */
#include "engine/routine.h"

#include <cstdio>
#include <exception>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the current exception so the typed handlers can read it; swallowing it here lets
    // the coroutine reach its final suspend.
    throw;
  } catch (const std::exception& e) {
    Log(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log("routine stopped by an unknown error");
  }
}

uint64_t detail::phaseSerial = 0;

void WaitAwaiter::Stamp(WaitState& w) {
  w.serial = detail::phaseSerial;
  w.notBeforeFrame = Time::frameCount + 1;
  // Adds the clock once per wait: 0.5 at game time 10 becomes 10.5.
  if (w.kind == WaitKind::GameSeconds) w.until += Time::time;
  if (w.kind == WaitKind::RealSeconds) w.until += Time::realtimeSinceStartup;
}

WaitAwaiter WaitForSeconds(float s) { return {WaitState{WaitKind::GameSeconds, s, 0, {}}}; }
WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitState{WaitKind::RealSeconds, s, 0, {}}}; }
WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, 0, {}}}; }
WaitAwaiter WaitForEndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0, 0, {}}}; }
WaitAwaiter WaitUntilFunction(std::function<bool()> c) { return {WaitState{WaitKind::Until, 0, 0, std::move(c)}}; }

}  // namespace engine
