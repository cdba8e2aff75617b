#pragma once
// Game and real clocks. Game time advances by the frame time scaled by timeScale; real time
// ignores the scale. Read them anywhere on the frame loop.
#include <cstdint>

namespace engine {

struct Time {
  static float deltaTime;              // game seconds of this frame
  static float unscaledDeltaTime;      // real seconds of this frame
  static double time;                  // game seconds since start
  static double realtimeSinceStartup;  // real seconds since start
  static float timeScale;              // 1 = normal speed, 0 = paused game time
  static uint64_t frameCount;          // frames stepped so far
  static void Reset();                 // clocks back to zero (the engine reset runs it)
};

}  // namespace engine
