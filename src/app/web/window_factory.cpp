#include "app/window_factory.h"

#include "backend/headless/silent_audio.h"
#include "backend/sdl/offscreen_renderer.h"
#include "backend/web/web_platform.h"
#include "engine/log.h"

namespace app {

bool HasDisplay() { return true; }

// The page's canvas sets the size (it fills the viewport), so a size asked for is not used.
std::unique_ptr<engine::Platform> MakeWindowPlatform(std::string& why, int, int) {
  auto platform = backend::WebPlatform::Create("Style Duel", &why);
  if (platform) engine::Log("window: " + platform->RendererName() + " renderer in the page");
  return platform;
}

std::unique_ptr<engine::Renderer> MakeOffscreenRenderer(int width, int height) {
  return backend::OffscreenRenderer::Create(backend::SdlRenderer::Output::Offscreen, width, height);
}

std::unique_ptr<engine::AudioOut> MakeHeadlessAudio() { return std::make_unique<backend::SilentAudio>(); }

// A page has no box that waits: the line goes to the console.
bool ShowMessageBox(const std::string& title, const std::string& text) {
  engine::Log(title + ": " + text);
  return false;
}

}  // namespace app
