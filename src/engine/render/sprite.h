#pragma once
// A sprite: a content image with its pixel size and pixels-per-unit (world size = size / ppu).
#include <string>

#include "engine/math_types.h"

namespace engine {

struct Sprite {
  std::string image;          // content-relative path, or a name registered from memory
  Vec2 pixelSize;             // image size in pixels
  float pixelsPerUnit = 100;  // how many image pixels make one world unit
  bool IsSet() const { return !image.empty(); }
  Vec2 WorldSize() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.image == b.image; }

  // A sprite for a content image, reading its size from the PNG header (0x0 when unreadable).
  static Sprite Load(const std::string& image, float pixelsPerUnit = 100);
};

// Reads the pixel size of a PNG file from its header; false when it is not a PNG.
bool ReadPngSize(const std::string& path, Vec2& size);

}  // namespace engine
