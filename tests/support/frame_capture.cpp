/*
 * Renders the world off screen, saves the picture as a temporary PNG and loads it back, so callers
 * get pixels in memory and no file stays behind after a successful capture.
 */
#include "support/frame_capture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/offscreen_renderer.h"
#endif

namespace testsupport {

std::optional<backend::RgbaImage> CaptureFrame(engine::World& world) {
#ifdef DRESSUP_HAVE_SDL
  auto renderer = backend::OffscreenRenderer::Create();
  if (!renderer) return std::nullopt;
  renderer->Render(world.BuildDrawList());
  static int count = 0;
  // The process id and the counter keep parallel test programs and repeated captures from sharing
  // a file.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() /
      ("dressup-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".png");
  if (!renderer->Capture(png.string())) return std::nullopt;
  auto image = backend::LoadRgbaImage(png.string());
  std::error_code ec;
  // With an error code passed in, a failed removal does not throw.
  std::filesystem::remove(png, ec);
  return image;
#else
  (void)world;
  return std::nullopt;
#endif
}

int ColourDistance(backend::Rgba a, backend::Rgba b) {
  // Alpha is left out, so colours differing only in transparency have distance 0.
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace testsupport
