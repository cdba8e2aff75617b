#include "engine/render/picture_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DesignPixelsPerPicturePixel(const DrawCmd& c, Vec2 pictureSize) {
  if (c.kind != DrawCmd::Kind::Image || pictureSize.x <= 0 || pictureSize.y <= 0) return 0;
  const float w = std::fabs(c.dst.w), h = std::fabs(c.dst.h);
  if (c.border.x <= 0 && c.border.y <= 0) return std::max(w / pictureSize.x, h / pictureSize.y);
  // As the renderer cuts it: whole source pixels, at most half the picture, and corners that
  // shrink together when the panel is smaller than two of them.
  float most = 0;
  auto corner = [&](float border, float side, float drawn) {
    const float px = std::clamp(std::floor(border), 0.f, std::floor(side / 2));
    if (px > 0) most = std::max(most, std::min(px * c.borderScale, drawn / 2) / px);
  };
  corner(c.border.x, pictureSize.x, w);
  corner(c.border.y, pictureSize.y, h);
  return most;
}

}  // namespace engine
