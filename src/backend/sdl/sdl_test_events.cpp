/*
 * Builds SDL events by hand and pushes them onto SDL's own queue, so the platform's next poll
 * translates them like real input. Each event starts zeroed, and fields not set here stay zero.
 * Only the event is made: SDL's own mouse, keyboard and window state does not change.
 */
#include "backend/sdl/sdl_test_events.h"

#include <SDL.h>

#include <cstring>

namespace backend::test_events {
namespace {
Uint32 WindowId() {
  SDL_Window* w = SDL_GetKeyboardFocus();
  if (!w) w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetWindowFromID(1);
  // SDL numbers windows from 1, and SdlWindowPlatform::Create may destroy its first window and
  // open another, which then has id 2.
  if (!w) w = SDL_GetWindowFromID(2);
  return w ? SDL_GetWindowID(w) : 0;
}
}  // namespace

// The platform drops a left release that has no left press before it, so send down first.
void MouseButton(int x, int y, bool down, bool left) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void MouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void KeyDown(const std::string& name, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = WindowId();
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  // An unknown name gives SDLK_UNKNOWN; the event is still pushed, and the platform ignores it.
  e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  SDL_PushEvent(&e);
}

void TextInput(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  // Copying one byte less than the buffer keeps the zeroed last byte as terminator; longer text is
  // cut.
  std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

void Window(WindowChange change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = WindowId();
  switch (change) {
    case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowChange::Minimized: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowChange::Exposed: e.window.event = SDL_WINDOWEVENT_EXPOSED; break;
    case WindowChange::Close: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
  }
  SDL_PushEvent(&e);
}

// Needs no window id, since SDL_QUIT concerns the whole application.
void QuitRequest() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace backend::test_events
