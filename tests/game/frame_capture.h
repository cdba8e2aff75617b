#pragma once
// Draws a world's current frame with the software renderer and hands back its pixels, for game
// tests that look at what the player would see (nullopt when the build or machine has none).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "backend/sdl/rgba_image.h"
#include "engine/world.h"
#ifdef DRESSUP_HAVE_SDL
#include "backend/sdl/offscreen_renderer.h"
#endif

namespace gametest {

inline std::optional<backend::RgbaImage> CaptureFrame(engine::World& world) {
#ifdef DRESSUP_HAVE_SDL
  auto renderer = backend::OffscreenRenderer::Create();
  if (!renderer) return std::nullopt;
  renderer->Render(world.BuildDrawList());
  static int count = 0;
  const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                    ("dressup-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++count) +
                                     ".png");
  if (!renderer->Capture(png.string())) return std::nullopt;
  auto image = backend::LoadRgbaImage(png.string());
  std::error_code ec;
  std::filesystem::remove(png, ec);
  return image;
#else
  (void)world;
  return std::nullopt;
#endif
}

// Sum of the absolute differences of the colour channels.
inline int ColourDistance(backend::Rgba a, backend::Rgba b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace gametest
