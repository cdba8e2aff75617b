/*
 * Checks the reduced copies of a picture and the choice among them, first on in-memory surfaces
 * and then through a whole render. Surface builds each input from a function of the pixel position
 * and Pixel reads results back as ARGB values, so expectations are plain hex colours. The two
 * level choosers get sizes only, no pixels: they answer 0 for the full picture and n for entry n-1
 * of the halves. The last test writes a PNG, draws it reduced off-screen and reads the captured
 * shot.
 */
#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Pictures drawn smaller than they are come from box-filtered half sizes: fine detail averages
// out instead of shimmering, and transparent edges keep their colour.
#include "backend/sdl/picture_levels.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "backend/sdl/offscreen_renderer.h"
#include "content_fixture.h"

namespace backend {
namespace {

// The colour function is a plain function pointer, so the lambdas passed in cannot capture
// anything.
SurfacePtr Surface(int w, int h, uint32_t (*argb)(int x, int y)) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found through a byte pointer
    // before the cast to pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = argb(x, y);
  }
  return s;
}

// Converts nothing and checks no bounds: the surface must hold 32-bit ARGB pixels and the position
// must lie inside it.
uint32_t Pixel(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(PictureLevels, HalvesAverageFourPixelsWeightedByTheirOpacity) {
  struct Case {
    const char* what;
    uint32_t (*argb)(int, int);
    uint32_t want;
  };
  // In the checker each 2x2 block holds two white pixels, 510 / 4 = 127.5, rounded up to 0x80.
  // Beside transparent black the opacity halves the same way, but the clear pixels have no weight
  // in the colour, so red stays 0xFF. With no opacity at all the hidden colour is dropped too.
  const Case cases[] = {
      {"black and white checker: grey", [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; },
       0xFF808080u},
      // an edge against transparent black keeps its red, at half the opacity
      {"red beside transparent", [](int x, int) { return x % 2 ? 0x00000000u : 0xFFFF0000u; }, 0x80FF0000u},
      {"all transparent", [](int, int) { return 0x00123456u; }, 0x00000000u},
  };
  for (const Case& c : cases) {
    SurfacePtr s = Surface(4, 4, c.argb);
    SurfacePtr half = HalfSize(s.get());
    ASSERT_TRUE(half) << c.what;
    EXPECT_EQ(half->w, 2);
    EXPECT_EQ(half->h, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(Pixel(half.get(), x, y), c.want) << c.what << " at " << x << "," << y;
  }
}

TEST(PictureLevels, OddSizesRoundUpAndSmallPicturesGetNone) {
  SurfacePtr odd = Surface(5, 3, [](int x, int) { return x == 4 ? 0xFF0000FFu : 0xFFFF0000u; });
  SurfacePtr half = HalfSize(odd.get());
  ASSERT_TRUE(half);
  EXPECT_EQ(half->w, 3);
  EXPECT_EQ(half->h, 2);
  // Pixel 2,1 covers only column 4 and row 2 of the 5x3 source, so it must be pure blue with no
  // red mixed in.
  EXPECT_EQ(Pixel(half.get(), 2, 1), 0xFF0000FFu) << "the last column and row average with themselves";
  EXPECT_FALSE(HalfSize(Surface(1, 1, [](int, int) { return 0xFFFFFFFFu; }).get()));

  SurfacePtr big = Surface(256, 100, [](int, int) { return 0xFFFFFFFFu; });
  const std::vector<SurfacePtr> levels = HalfSizes(big.get(), 32);
  ASSERT_EQ(levels.size(), 3u) << "128, 64 and 32 wide; 16 would be under the smallest";
  // The limit is inclusive and does not bind the shorter side: heights go 50, 25, 13. A 40x40
  // picture would halve to 20, under 32 both ways, so its list is empty.
  EXPECT_EQ(levels[2]->w, 32);
  EXPECT_EQ(levels[2]->h, 13);
  EXPECT_TRUE(HalfSizes(Surface(40, 40, [](int, int) { return 0u; }).get(), 32).empty());
}

TEST(PictureLevels, TheSmallestLevelStillAsLargeAsTheDrawingIsUsed) {
  const std::vector<SDL_Point> halves = {{500, 250}, {250, 125}, {125, 63}};
  struct Case {
    float dw, dh;
    int want;
  };
  // A drawing within half a percent of a level (a rounding, a breath) reads that level.
  const Case cases[] = {{1000, 500, 0}, {1500, 750, 0}, {503, 250, 0}, {502, 250, 1}, {500, 250, 1},
                        {252, 100, 1},  {250, 125, 2},  {100, 50, 3},  {10, 5, 3}};
  // Both sides must fit: 252x100 stays on level 1 because 250 * 1.005 = 251.25 is too narrow,
  // although 125 is high enough. 502 still reads the 500 wide level, whose allowance ends at
  // 502.5.
  for (const Case& c : cases) EXPECT_EQ(LevelFor(1000, 500, c.dw, c.dh, halves), c.want) << c.dw << "x" << c.dh;
  EXPECT_EQ(LevelFor(1000, 500, 10, 5, {}), 0) << "a picture without halves";
}

TEST(PictureLevels, TransparentPixelsBesideAPictureTakeItsColourAndKeepTheirOpacity) {
  // red | transparent black | transparent black | faint dark | red, one row
  SurfacePtr s = Surface(5, 1, [](int x, int) {
    const uint32_t px[] = {0xFFFF0000u, 0x00000000u, 0x00000000u, 0x0A101010u, 0xFFFF0000u};
    return px[x];
  });
  BleedIntoTransparent(s.get());
  EXPECT_EQ(Pixel(s.get(), 0, 0), 0xFFFF0000u) << "a visible pixel is left as it is";
  EXPECT_EQ(Pixel(s.get(), 1, 0), 0x00FF0000u) << "beside red: red, still transparent";
  EXPECT_EQ(Pixel(s.get(), 2, 0) >> 24, 0u);
  // Both reds are two pixels away, so the colour has to arrive through a neighbour; the faint
  // pixel's own dark 0x10 must not be what spreads.
  EXPECT_GT((Pixel(s.get(), 2, 0) >> 16) & 0xFF, 0xF0u) << "beside the faint one: red from it";
  EXPECT_EQ(Pixel(s.get(), 3, 0) >> 24, 0x0Au) << "a faint pixel keeps its opacity";
  EXPECT_GT((Pixel(s.get(), 3, 0) >> 16) & 0xFF, 0xE0u) << "and takes the colour round it";
  SurfacePtr far = Surface(4, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0u; });
  BleedIntoTransparent(far.get());
  EXPECT_EQ(Pixel(far.get(), 3, 0), 0u) << "a pixel with no visible neighbour is left black";
}

TEST(PictureLevels, APanelIsDrawnFromTheSmallestLevelWhoseCornersAreStillAsLargeAndCutExactly) {
  const std::vector<SDL_Point> halves = {{64, 32}, {32, 16}, {16, 8}};
  struct Case {
    const char* what;
    int w, h, bx, by;
    float dbx, dby;
    int want;
  };
  const Case cases[] = {
      {"corners drawn as large as they are", 128, 64, 32, 32, 32, 32, 0},
      {"corners at half", 128, 64, 32, 32, 16, 16, 1},
      {"corners at a quarter", 128, 64, 32, 32, 8, 8, 2},
      {"at a little more than half", 128, 64, 32, 32, 16.5f, 16, 0},
      {"corners that do not halve evenly", 128, 64, 30, 30, 7, 7, 1},
      {"an odd width", 127, 64, 32, 32, 8, 8, 0},
      {"no corner across", 128, 64, 0, 32, 0, 8, 2},
  };
  // A level fits only if the source corners shrink to whole pixels no smaller than drawn: 32 gives
  // 16, then 8, while 30 gives 15 and then 7.5, which stops at level 1. Width 127 cannot be halved
  // exactly even once. A zero corner sets no limit on its axis.
  for (const Case& c : cases) EXPECT_EQ(SlicedLevelFor(c.w, c.h, c.bx, c.by, c.dbx, c.dby, halves), c.want) << c.what;
  EXPECT_EQ(SlicedLevelFor(128, 64, 32, 32, 1, 1, {}), 0) << "a picture without halves";
}

class ReducedDrawing : public ContentFixture {};

TEST_F(ReducedDrawing, FineStripesDrawnAtAThirdAreEvenGrey) {
  // One-pixel black and white columns: linear filtering at a third of the size reads only
  // some of them and draws bands; drawn from the half-size level they average out.
  RgbaImage stripes(256, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) stripes.At(x, y) = x % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
  WritePng("art/stripes.png", stripes);
  auto renderer = OffscreenRenderer::Create();
  ASSERT_TRUE(renderer);
  engine::DrawList list;
  engine::DrawCmd cmd;
  cmd.image = "art/stripes.png";
  // At 85 wide the 128 level is the smallest still large enough, since the next is 64.
  cmd.dst = {100, 100, 85, 21};
  list.cmds.push_back(cmd);
  renderer->Render(list);
  const std::string path = (root / "shot.png").string();
  ASSERT_TRUE(renderer->Capture(path));
  auto shot = LoadRgbaImage(path);
  ASSERT_TRUE(shot);
  // The drawing spans columns 100 to 184; two at each end are left out, where the background may
  // blend in.
  for (int x = 102; x < 183; ++x) {
    const Rgba p = shot->At(x, 110);
    EXPECT_NEAR(p.r, 128, 12) << "column " << x;
  }
}

}  // namespace
}  // namespace backend
#endif
