/*
 * Holds the clocks as shared static state, which Reset returns to their starting values, normal
 * speed included.
 */
#include "engine/time.h"

namespace engine {
float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::realtimeSinceStartup = 0;
float Time::timeScale = 1;
uint64_t Time::frameCount = 0;

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  time = realtimeSinceStartup = 0;
  timeScale = 1;
  frameCount = 0;
}
}  // namespace engine
