#pragma once
// Polled input state for this frame, as scripts read it in Update.
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace engine {

struct Input {
  static bool backPressed;                   // the back key (Escape) went down this frame
  static bool pointerDown;                   // the pointer went down this frame
  static bool pointerUp;                     // the pointer went up this frame
  static bool pointerHeld;                   // the pointer is pressed
  static Vec2 pointerPosition;               // design-screen pixels, y down
  static std::vector<std::string> keysDown;  // key names that went down this frame ("F2")
  // True in the frame a key of that name went down ("F2").
  static bool GetKeyDown(const std::string& key);
  // Back key as scripts test it.
  static bool GetBackKeyDown() { return backPressed; }
  static void BeginFrame();  // clears the per-frame edges
};

}  // namespace engine
