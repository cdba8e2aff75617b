/*
 * Connects the app to the SDL backend when DRESSUP_HAVE_SDL is defined. Without it the window,
 * renderer and message-box calls still link but answer with null or false, so callers handle one
 * kind of failure in both builds. Headless audio is the same silent output either way.
 */
#include "app/window_factory.h"

#include <cstdlib>

#include "backend/headless/silent_audio.h"
#include "engine/log.h"

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/message_box.h"
#include "backend/sdl/offscreen_renderer.h"
#include "backend/sdl/sdl_window_platform.h"
#endif

namespace app {

bool HasDisplay() {
  // A variable that is set but empty names no display, so the first character is tested as well as
  // the pointer.
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::unique_ptr<engine::Platform> MakeWindowPlatform(std::string& why, int width, int height) {
#ifdef DRESSUP_HAVE_SDL
  auto platform = backend::SdlWindowPlatform::Create("Style Duel", &why, width, height);
  if (platform) engine::Log("window: " + platform->RendererName() + " renderer");
  return platform;
#else
  (void)width;
  (void)height;
  why = "this build has no window backend";
  return nullptr;
#endif
}

std::unique_ptr<engine::Renderer> MakeOffscreenRenderer(int width, int height) {
#ifdef DRESSUP_HAVE_SDL
  return backend::OffscreenRenderer::Create(backend::SdlRenderer::Output::Offscreen, width, height);
#else
  (void)width;
  (void)height;
  return nullptr;
#endif
}

std::unique_ptr<engine::AudioOut> MakeHeadlessAudio() { return std::make_unique<backend::SilentAudio>(); }

bool ShowMessageBox(const std::string& title, const std::string& text) {
#ifdef DRESSUP_HAVE_SDL
  return backend::ShowErrorMessageBox(title, text);
#else
  (void)title;
  (void)text;
  return false;
#endif
}

}  // namespace app
