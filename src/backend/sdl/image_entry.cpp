/*
 * Tells a drawing which size of a picture to read and adds up the memory held, from the entry's
 * own fields; no texture is made or freed here.
 */
#include "backend/sdl/image_entry.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl/picture_levels.h"

namespace backend {

SDL_Texture* ImageEntry::Level(int k) const {
  if (k == 0) return texture;
  return k > 0 && k <= static_cast<int>(halves.size()) ? halves[k - 1] : nullptr;
}

SDL_Point ImageEntry::Size(int k) const {
  return k > 0 && k <= static_cast<int>(halfSizes.size()) ? halfSizes[k - 1] : SDL_Point{w, h};
}

int ImageEntry::LevelFor(const SDL_FRect& d, const engine::DrawCmd& cmd, float scale) const {
  if (cmd.border.x <= 0 && cmd.border.y <= 0) return backend::LevelFor(w, h, std::fabs(d.w), std::fabs(d.h), halfSizes);
  const int bx = std::clamp(static_cast<int>(cmd.border.x), 0, w / 2);
  const int by = std::clamp(static_cast<int>(cmd.border.y), 0, h / 2);
  const float k = scale * cmd.borderScale;
  // A corner is never counted larger than half the drawn side: a 40-pixel border at factor 1 over
  // a width of 60 counts as 30.
  return SlicedLevelFor(w, h, bx, by, std::min(bx * k, std::fabs(d.w) / 2), std::min(by * k, std::fabs(d.h) / 2),
                        halfSizes);
}

size_t ImageEntry::TextureBytes() const {
  // The silhouette counts at the picture's own size, whichever levels are held.
  size_t pixels = (texture ? static_cast<size_t>(w) * h : 0) + (silhouette ? static_cast<size_t>(w) * h : 0);
  for (size_t k = 0; k < halves.size(); ++k)
    if (halves[k]) pixels += static_cast<size_t>(halfSizes[k].x) * halfSizes[k].y;
  return pixels * 4;
}

}  // namespace backend
