#pragma once
// Puts synthetic window events into SDL's queue, as the desktop would, so tests of the window
// platform can drive it without including SDL. Positions are window coordinates.
#include <string>

namespace backend::test_events {

void MouseButton(int x, int y, bool down, bool left = true);
void MouseMove(int x, int y);
// SDL key by name as SDL spells it ("Escape", "Backspace", "Return", "F1", "A").
void KeyDown(const std::string& sdlKeyName, bool repeat = false);
void TextInput(const std::string& utf8);
enum class WindowChange { FocusLost, FocusGained, Minimized, Restored, Exposed, Close };
void Window(WindowChange change);
void QuitRequest();

}  // namespace backend::test_events
