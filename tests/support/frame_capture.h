#pragma once
// Draws a world's current frame with the software renderer and hands back its pixels, for tests
// that look at what the player would see (nullopt when this build or machine has no renderer).
#include <optional>

#include "backend/sdl/rgba_image.h"
#include "engine/world.h"

namespace testsupport {

std::optional<backend::RgbaImage> CaptureFrame(engine::World& world);

// Sum of the absolute differences of the colour channels.
int ColourDistance(backend::Rgba a, backend::Rgba b);

}  // namespace testsupport
