// The changed parts of a frame: rectangles cut to the frame, merged where they meet, never
// more than a handful, covering everything that was added.
#include "backend/sdl/damage_area.h"

#include <gtest/gtest.h>

#include <random>

namespace backend {
namespace {

// The right and bottom edges are exclusive: a rectangle at 0 with width 10 covers x from 0 to 9.
bool Covers(const DamageArea& d, int x, int y) {
  for (const PixelRect& r : d.Rects())
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
  return false;
}

TEST(DamageArea, CutsToTheFrameAndMergesWhatMeets) {
  struct Case {
    const char* what;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected;
  };
  // A merge yields the bounding box, which may hold pixels nobody added: two 10x10 squares offset
  // by 5 become 15x15. Edges that only touch merge too. The bridge spans x 5 to 35 and meets both
  // squares, so all three end as one 40x10 rectangle.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"empty ones", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
      {"one inside", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}},
      {"cut to the frame", {{-10, -10, 30, 30}, {90, 190, 50, 50}}, {{0, 0, 20, 20}, {90, 190, 10, 10}}},
      {"all outside", {{200, 0, 10, 10}}, {}},
      {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"touching merge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"apart stay apart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {{0, 0, 10, 10}, {50, 50, 10, 10}}},
      {"a bridge joins three", {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 5}}, {{0, 0, 40, 10}}},
  };
  for (const Case& c : cases) {
    DamageArea d(100, 200);
    for (const PixelRect& r : c.added) d.Add(r);
    // Compares the order of the rectangles as well as their values.
    EXPECT_EQ(d.Rects(), c.expected) << c.what;
  }
  DamageArea all(100, 200);
  all.AddAll();
  EXPECT_TRUE(all.MoreThan(0.99));
  EXPECT_EQ(all.Area(), 20000);
}

TEST(DamageArea, ManyScatteredChangesStayAFewRectanglesCoveringThemAll) {
  // The fixed seed gives the same rectangles on every run.
  std::mt19937 rng(5);
  DamageArea d(540, 960);
  std::vector<PixelRect> added;
  for (int i = 0; i < 200; ++i) {
    // Sides run from 1 to 30, so a rectangle near the right or bottom edge may reach past the
    // frame; the coverage loops below stop at 540 and 960 for that reason.
    PixelRect r{static_cast<int>(rng() % 540), static_cast<int>(rng() % 960), 1 + static_cast<int>(rng() % 30),
                1 + static_cast<int>(rng() % 30)};
    d.Add(r);
    added.push_back(r);
    // Checked after each Add, since the limit has to hold at every moment and not just at the end.
    ASSERT_LE(static_cast<int>(d.Rects().size()), DamageArea::kMaxRects);
  }
  for (const PixelRect& r : added)
    for (int y = r.y; y < std::min(960, r.y + r.h); y += 3)
      for (int x = r.x; x < std::min(540, r.x + r.w); x += 3) ASSERT_TRUE(Covers(d, x, y)) << x << "," << y;
  // Compares each pair once; no pixel may lie in two rectangles.
  for (size_t i = 0; i < d.Rects().size(); ++i)
    for (size_t j = i + 1; j < d.Rects().size(); ++j)
      EXPECT_TRUE(Intersection(d.Rects()[i], d.Rects()[j]).Empty()) << "the rectangles do not overlap";
}

}  // namespace
}  // namespace backend
