#include "backend/sdl/picture_levels.h"

#include <algorithm>
#include <cstdint>

namespace backend {

void BleedIntoTransparent(SDL_Surface* s) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  constexpr uint32_t kFaint = 24;
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); };
  // Why the faintest too, and first: their colours, divided out of a tiny opacity, are as dark,
  // and the transparent pixels beside them take theirs.
  for (const bool faint : {true, false}) {
    for (int y = 0; y < s->h; ++y) {
      uint32_t* r = row(y);
      const uint32_t* up = y > 0 ? row(y - 1) : nullptr;
      const uint32_t* down = y + 1 < s->h ? row(y + 1) : nullptr;
      for (int x = 0; x < s->w; ++x) {
        const uint32_t own = r[x] >> 24;
        if (faint ? (own == 0 || own >= kFaint) : own != 0) continue;
        // Only pixels with a visible neighbour change; the others are many and left at once.
        const bool left = x > 0 && (r[x - 1] >> 24), right = x + 1 < s->w && (r[x + 1] >> 24);
        const bool above = up && (up[x] >> 24), below = down && (down[x] >> 24);
        if (!left && !right && !above && !below) continue;
        uint32_t a = 0, red = 0, green = 0, blue = 0;
        for (const uint32_t* line : {up, static_cast<const uint32_t*>(r), down}) {
          if (!line) continue;
          for (int dx = -1; dx <= 1; ++dx) {
            if (x + dx < 0 || x + dx >= s->w) continue;
            const uint32_t p = line[x + dx], pa = p >> 24;
            a += pa, red += ((p >> 16) & 0xFF) * pa, green += ((p >> 8) & 0xFF) * pa, blue += (p & 0xFF) * pa;
          }
        }
        if (a) r[x] = (r[x] & 0xFF000000u) | ((red / a) << 16) | ((green / a) << 8) | (blue / a);
      }
    }
  }
}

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
