/*
 * Keeps the changed rectangles disjoint and few. Add cuts each one to the frame, merges whatever
 * it meets, then joins the cheapest pairs until kMaxRects is respected. A union can reach into a
 * third rectangle, so MergeOverlaps follows each join.
 */
#include "backend/sdl/damage_area.h"

#include <algorithm>
#include <limits>

namespace backend {
namespace {
// True when the two share a pixel or an edge (merging them then covers no pixel of neither).
bool Meet(const PixelRect& a, const PixelRect& b) {
  // With `<=`, a rectangle at x 0 of width 10 meets one starting at x 10.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void DamageArea::Add(const PixelRect& r) {
  const PixelRect cut = Intersection(r, frame);
  if (cut.Empty()) return;
  rects.push_back(cut);
  MergeOverlaps();
  while (static_cast<int>(rects.size()) > kMaxRects) {
    // The pair whose union adds the least area beyond the two.
    size_t bi = 0, bj = 1;
    long least = std::numeric_limits<long>::max();
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        // Two 10x10 squares at x 0 and x 20 have a 30x10 union: 300 - 100 - 100 gives 100 extra
        // pixels.
        const long extra = Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (extra < least) least = extra, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    // bj is greater than bi, so erasing it leaves the union at bi in place.
    rects.erase(rects.begin() + static_cast<long>(bj));
    MergeOverlaps();
  }
}

void DamageArea::MergeOverlaps() {
  // The scan starts over after a merge because the grown rectangle may now meet one already
  // passed; each merge removes a rectangle, so it ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (Meet(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<long>(j));
          merged = true;
        }
  }
}

long DamageArea::Area() const {
  long sum = 0;
  for (const PixelRect& r : rects) sum += r.Area();
  return sum;
}

}  // namespace backend
