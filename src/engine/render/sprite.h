#pragma once
// A sprite: a content image with its pixel size and pixels-per-unit (world size = size / ppu).
#include <string>

#include "engine/math_types.h"

namespace engine {

// A UI picture of this many pixels per unit has one pixel per design pixel.
constexpr float kUiPixelsPerUnit = 100;

struct Sprite {
  std::string image;          // content-relative path, or a name registered from memory
  Vec2 pixelSize;             // image size in pixels
  float pixelsPerUnit = 100;  // how many image pixels make one world unit
  bool IsSet() const { return !image.empty(); }
  Vec2 WorldSize() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
  // On the UI: the picture's pixels per design pixel (2 for one made for a screen twice the
  // design size, of 200 pixels per unit); 1 when pixelsPerUnit is not a sane number.
  float PixelsPerDesignPixel() const {
    const float k = pixelsPerUnit / kUiPixelsPerUnit;
    return k > 0.01f && k < 100 ? k : 1;
  }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.image == b.image; }

  // A sprite for a content image, reading its size from the PNG header (0x0 when unreadable).
  static Sprite Load(const std::string& image, float pixelsPerUnit = 100);
};

// Reads the pixel size of a PNG file from its header; false when it is not a PNG.
bool ReadPngSize(const std::string& path, Vec2& size);

}  // namespace engine
