/*
 * Reads a sprite's pixel size from the first 24 bytes of its PNG, without decoding the image. When
 * that fails, Load still returns the named sprite with pixelSize untouched.
 */
#include "engine/render/sprite.h"

#include <cstring>
#include <fstream>

#include "engine/content.h"

namespace engine {

bool ReadPngSize(const std::string& path, Vec2& size) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  // Joins four bytes, highest first: 00 00 02 1C gives 540.
  auto be = [&](int o) { return (uint32_t(h[o]) << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  size = {static_cast<float>(be(16)), static_cast<float>(be(20))};
  return true;
}

Sprite Sprite::Load(const std::string& image, float ppu) {
  Sprite s;
  s.image = image;
  s.pixelsPerUnit = ppu;
  ReadPngSize(ContentPath(image).string(), s.pixelSize);
  return s;
}

}  // namespace engine
