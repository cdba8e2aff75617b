#include "app/window_factory.h"

namespace app {

std::unique_ptr<engine::Platform> MakeWindowPlatform(std::string& why) {
  why = "this build has no window backend";
  return nullptr;
}

std::unique_ptr<engine::Renderer> MakeOffscreenRenderer() { return nullptr; }

std::unique_ptr<engine::AudioOut> MakeHeadlessAudio() { return nullptr; }

}  // namespace app
