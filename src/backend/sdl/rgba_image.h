#pragma once
// A plain RGBA picture in memory with PNG load and save, for tests, tools and screenshot checks
// that must look at pixels without touching SDL themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Rgba x, Rgba y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

struct RgbaImage {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // row-major, w * h

  RgbaImage() = default;
  RgbaImage(int width, int height, Rgba fill = {})
      : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  Rgba& At(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  Rgba At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Decodes an image file (PNG, SVG, ...); nullopt when it cannot be read.
std::optional<RgbaImage> LoadRgbaImage(const std::string& path);
// Writes a PNG; false when it cannot be written.
bool SaveRgbaPng(const RgbaImage& image, const std::string& path);
// Encodes a PNG in memory (for pictures handed over as bytes).
std::vector<unsigned char> EncodeRgbaPng(const RgbaImage& image);

}  // namespace backend
