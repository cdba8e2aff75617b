#pragma once
// The parts of a frame that changed since the last one, as a few rectangles of whole pixels
// inside the frame: a window redraws and shows only those. Rectangles that overlap or touch
// are merged; beyond a handful, the two whose merging adds the least area are merged. Pure
// arithmetic, no SDL.
#include <vector>

namespace backend {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  long Area() const { return Empty() ? 0 : static_cast<long>(w) * h; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b);
// Their common part (empty when none).
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

class DamageArea {
 public:
  static constexpr int kMaxRects = 6;
  DamageArea(int frameWidth, int frameHeight) : frame{0, 0, frameWidth, frameHeight} {}

  // Marks `r` (cut to the frame) as changed.
  void Add(const PixelRect& r);
  // Marks the whole frame.
  void AddAll() { Add(frame); }
  // The changed rectangles: disjoint, inside the frame, at most kMaxRects.
  const std::vector<PixelRect>& Rects() const { return rects; }
  long Area() const;
  bool Empty() const { return rects.empty(); }
  // True when the changes cover more than `share` (0..1) of the frame.
  bool MoreThan(double share) const { return Area() > share * frame.Area(); }

 private:
  void MergeOverlaps();
  PixelRect frame;
  std::vector<PixelRect> rects;
};

}  // namespace backend
