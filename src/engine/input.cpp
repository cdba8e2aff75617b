/*
 * Keeps one shared input state; BeginFrame clears the edges and key names, while pointerHeld and
 * pointerPosition carry over from frame to frame.
 */
#include "engine/input.h"

namespace engine {
bool Input::backPressed = false;
bool Input::pointerDown = false;
bool Input::pointerUp = false;
bool Input::pointerHeld = false;
Vec2 Input::pointerPosition;
std::vector<std::string> Input::keysDown;

bool Input::GetKeyDown(const std::string& key) {
  for (auto& k : keysDown)
    if (k == key) return true;
  return false;
}

void Input::BeginFrame() {
  backPressed = pointerDown = pointerUp = false;
  keysDown.clear();
}
}  // namespace engine
