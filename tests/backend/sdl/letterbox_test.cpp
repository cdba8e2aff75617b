/*
 * Checks how the 540x960 design screen is centred in a window and how points travel between the
 * two. Fit turns a window size into a whole-pixel rectangle, and ToWindow and ToDesign map points
 * through it. Mouse positions in window units go through WindowUnitsToPixels first.
 */
#include "backend/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

struct FitCase {
  int winW, winH;
  int x, y, w, h;
};

TEST(Letterbox, FitsTheDesignAspectCentredInAnyWindow) {
  const FitCase cases[] = {
      {540, 960, 0, 0, 540, 960},       // exact
      {1080, 1920, 0, 0, 1080, 1920},   // double
      {270, 480, 0, 0, 270, 480},       // half
      {1080, 960, 270, 0, 540, 960},    // wide: bars left and right
      {540, 1200, 0, 120, 540, 960},    // tall: bars top and bottom
      {1920, 1080, 656, 0, 608, 1080},  // landscape monitor
      {541, 961, 0, 0, 541, 961},       // rounding never spills over the edge
      {100, 100, 22, 0, 56, 100},
  };
  for (const FitCase& c : cases) {
    // For 1920x1080 the height sets the scale, 1080/960 = 1.125, so the width is 607.5, rounded to
    // 608, and x is (1920 - 608) / 2 = 656.
    Letterbox lb = Letterbox::Fit(c.winW, c.winH);
    EXPECT_EQ(lb.x, c.x) << c.winW << "x" << c.winH;
    EXPECT_EQ(lb.y, c.y) << c.winW << "x" << c.winH;
    EXPECT_EQ(lb.w, c.w) << c.winW << "x" << c.winH;
    EXPECT_EQ(lb.h, c.h) << c.winW << "x" << c.winH;
    EXPECT_LE(lb.x + lb.w, c.winW);
    EXPECT_LE(lb.y + lb.h, c.winH);
  }
}

TEST(Letterbox, MapsWindowPointsToDesignAndBack) {
  const int sizes[][2] = {{540, 960}, {1080, 960}, {540, 1200}, {1920, 1080}, {333, 777}, {2160, 3840}};
  const engine::Vec2 design[] = {{0, 0}, {540, 960}, {270, 480}, {12.5f, 900}, {539, 1}};
  for (auto& s : sizes) {
    Letterbox lb = Letterbox::Fit(s[0], s[1]);
    for (engine::Vec2 d : design) {
      engine::Vec2 back = lb.ToDesign(lb.ToWindow(d));
      EXPECT_NEAR(back.x, d.x, 1e-3) << s[0] << "x" << s[1];
      EXPECT_NEAR(back.y, d.y, 1e-3) << s[0] << "x" << s[1];
    }
    // The picture's corners land on the letterbox rectangle's corners.
    engine::Vec2 tl = lb.ToDesign({static_cast<float>(lb.x), static_cast<float>(lb.y)});
    // Each axis must use its own rounded side: in 1920x1080 the picture is 608 wide, and dividing
    // by the common scale 1.125 would give 540.44 instead of 540.
    engine::Vec2 br = lb.ToDesign({static_cast<float>(lb.x + lb.w), static_cast<float>(lb.y + lb.h)});
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 0, 1e-3);
    EXPECT_NEAR(br.x, engine::kScreenWidth, 1e-3);
    EXPECT_NEAR(br.y, engine::kScreenHeight, 1e-3);
  }
}

TEST(Letterbox, PointsOverTheBarsFallOutsideThePicture) {
  Letterbox lb = Letterbox::Fit(1080, 960);  // bars 270 px wide on both sides
  engine::Vec2 left = lb.ToDesign({100, 480});
  engine::Vec2 right = lb.ToDesign({1000, 480});
  // Points are not clamped to the picture: x 100 maps to 100 - 270 = -170 and x 1000 to 730.
  EXPECT_LT(left.x, 0);
  EXPECT_GT(right.x, engine::kScreenWidth);
  EXPECT_NEAR(lb.ToDesign({540, 480}).x, 270, 1e-3);
}

TEST(Letterbox, EmptyWindowMapsToOrigin) {
  // The zero width must not end up as a divisor, so the origin comes back.
  Letterbox lb = Letterbox::Fit(0, 0);
  EXPECT_EQ(lb.w, 0);
  engine::Vec2 p = lb.ToDesign({10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(Letterbox, HighDensityWindowsScaleMouseUnitsToPixels) {
  // 270 units times 1080/540 is pixel 540, and the fit's scale of 2 takes it back to design 270.
  engine::Vec2 p = Letterbox::WindowUnitsToPixels({270, 480}, 540, 960, 1080, 1920);
  EXPECT_FLOAT_EQ(p.x, 540);
  EXPECT_FLOAT_EQ(p.y, 960);
  EXPECT_FLOAT_EQ(Letterbox::Fit(1080, 1920).ToDesign(p).x, 270);
}

}  // namespace
}  // namespace backend
