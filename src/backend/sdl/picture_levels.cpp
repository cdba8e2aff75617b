#include "backend/sdl/picture_levels.h"

#include <algorithm>
#include <cstdint>

namespace backend {

SurfacePtr HalfSize(const SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || (s->w < 2 && s->h < 2)) return nullptr;
  const int w = std::max(1, (s->w + 1) / 2), h = std::max(1, (s->h + 1) / 2);
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  auto row = [](const SDL_Surface* surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
  };
  for (int y = 0; y < h; ++y) {
    const uint32_t* r0 = row(s, std::min(2 * y, s->h - 1));
    const uint32_t* r1 = row(s, std::min(2 * y + 1, s->h - 1));
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, s->w - 1), x1 = std::min(2 * x + 1, s->w - 1);
      const uint32_t px[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (uint32_t p : px) {
        const uint32_t pa = p >> 24;
        a += pa;
        r += ((p >> 16) & 0xFF) * pa;
        g += ((p >> 8) & 0xFF) * pa;
        b += (p & 0xFF) * pa;
      }
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      // colours weighted by opacity, rounded; the opacity is the plain average
      const uint32_t oa = (a + 2) / 4, or_ = (r + a / 2) / a, og = (g + a / 2) / a, ob = (b + a / 2) / a;
      dst[x] = (oa << 24) | (or_ << 16) | (og << 8) | ob;
    }
  }
  return out;
}

std::vector<SurfacePtr> HalfSizes(const SDL_Surface* full, int smallest) {
  std::vector<SurfacePtr> levels;
  const SDL_Surface* last = full;
  while (last && std::max((last->w + 1) / 2, (last->h + 1) / 2) >= smallest) {
    SurfacePtr next = HalfSize(last);
    if (!next) break;
    levels.push_back(std::move(next));
    last = levels.back().get();
  }
  return levels;
}

int LevelFor(int w, int h, float dw, float dh, const std::vector<SDL_Point>& levels) {
  // Why a little slack: a drawing as large as a level, give or take a rounding (a breath),
  // reads that level rather than one twice its size.
  constexpr float kSlack = 1.005f;
  int pick = 0;
  for (size_t k = 0; k < levels.size(); ++k) {
    if (levels[k].x * kSlack < dw || levels[k].y * kSlack < dh) break;
    pick = static_cast<int>(k) + 1;
  }
  return w > 0 && h > 0 ? pick : 0;
}

int SlicedLevelFor(int w, int h, int bx, int by, float dbx, float dby, const std::vector<SDL_Point>& levels) {
  int pick = 0;
  for (size_t k = 0; k < levels.size(); ++k) {
    const int d = 2 << k;  // the next level's halving
    if (w % d || h % d || bx % d || by % d || bx / d < dbx || by / d < dby) break;
    pick = static_cast<int>(k) + 1;
  }
  return pick;
}

}  // namespace backend
