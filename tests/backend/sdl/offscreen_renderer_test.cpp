/*
 * Draws lists of commands into a 540x960 frame without a window and checks the resulting pixels.
 * The fixture writes small pictures with known colours and creates a fresh renderer for each test;
 * Shot then renders a list, captures it to a PNG and loads that PNG again, so a test sees what a
 * saved capture holds. Tests compare single pixels with ExpectPixels, measure text through the
 * bounding box of its ink, or compare a whole frame with a reference drawn directly by SDL. Log
 * lines are counted where a bad command or picture must be reported without flooding the log.
 */
#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
#include "backend/sdl/offscreen_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "content_fixture.h"
#include "engine/log.h"

namespace backend {
namespace {

using engine::Color;
using engine::DrawCmd;
using engine::Rect;

const Color kClear = {0.2f, 0.4f, 0.6f, 1};
// kClear in 8-bit parts: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. The two must change
// together, since tests recognise untouched background by this value.
const Rgba kClearPx = {51, 102, 153, 255};
const Rgba kRed = {255, 0, 0, 255};
const Rgba kGreen = {0, 255, 0, 255};
const Rgba kBlue = {0, 0, 255, 255};
const Rgba kMagenta = {255, 0, 255, 255};
const Rgba kBlack = {0, 0, 0, 255};

DrawCmd Image(const std::string& image, Rect dst, Color tint = {}) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Image;
  c.image = image;
  c.dst = dst;
  c.color = tint;
  return c;
}

DrawCmd Fill(Rect dst, Color color) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Fill;
  c.dst = dst;
  c.color = color;
  return c;
}

// alignH 0 puts the text at the left edge of dst and 2 at the right edge. The size of 40 is a
// default that tests of narrow boxes replace, and InkBox results depend on it.
DrawCmd Text(const std::string& text, Rect dst, int alignH = 1, Color color = {1, 1, 1, 1}) {
  DrawCmd c;
  c.kind = DrawCmd::Kind::Text;
  c.text = text;
  c.dst = dst;
  c.alignH = alignH;
  c.color = color;
  c.fontSize = 40;
  return c;
}

// Each colour channel may be off by tol on its own; alpha is not compared. The default of 3
// absorbs rounding in blending, so a check for tiny changes has to pass a smaller value.
bool Near(Rgba a, Rgba b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string Str(Rgba p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

class OffscreenRendererTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    WritePng("art/red.png", RgbaImage(20, 20, kRed));
    WritePng("art/white.png", RgbaImage(20, 20, {255, 255, 255, 255}));
    // A disc of radius 20 in a 40x40 picture: the mask shape.
    RgbaImage disc(40, 40, {255, 255, 255, 0});
    // Distances are taken from pixel centres, hence the 0.5. Pixel (0,20) lies 19.5 from the
    // centre and is opaque, while the corner (0,0) lies 27.6 away and stays transparent. The disc
    // thus touches all four sides of its picture, and scaled to 200 pixels it has a radius of 100.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (std::hypot(x + 0.5 - 20, y + 0.5 - 20) < 20) disc.At(x, y) = {255, 255, 255, 255};
    WritePng("art/disc.png", disc);
    // A 30x30 panel: a 10 px blue frame around a green centre.
    RgbaImage panel(30, 30, kBlue);
    for (int y = 10; y < 20; ++y)
      for (int x = 10; x < 20; ++x) panel.At(x, y) = kGreen;
    WritePng("art/panel.png", panel);
    // Left half red, right half blue.
    RgbaImage halves(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
      for (int x = 10; x < 20; ++x) halves.At(x, y) = kBlue;
    WritePng("art/halves.png", halves);
    renderer = OffscreenRenderer::Create();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the renderer
    // without checking it again.
    ASSERT_TRUE(renderer);
  }

  // Renders the list, captures it and reads the PNG back.
  RgbaImage Shot(const std::vector<DrawCmd>& cmds) {
    engine::DrawList list;
    list.clear = kClear;
    list.cmds = cmds;
    renderer->Render(list);
    std::string path = (root / "shot.png").string();
    EXPECT_TRUE(renderer->Capture(path));
    // Set DRESSUP_TEST_SHOT_DIR to keep the pictures for a look.
    if (const char* keep = std::getenv("DRESSUP_TEST_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::error_code ec;
      // A copy that fails only fills ec and does not fail the test. The file is named after the
      // test, so when a test takes several shots the last one is what remains.
      std::filesystem::copy_file(path, std::filesystem::path(keep) / (std::string(info->name()) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    auto img = LoadRgbaImage(path);
    EXPECT_TRUE(img);
    // A blank frame of the full size keeps the pixel lookups that follow within bounds after a
    // failed load; the test has already been marked as failed by then.
    if (!img) return RgbaImage(engine::kScreenWidth, engine::kScreenHeight);
    EXPECT_EQ(img->w, engine::kScreenWidth);
    EXPECT_EQ(img->h, engine::kScreenHeight);
    return *img;
  }

  // Bounding box of pixels that differ clearly from the clear colour inside `area`.
  static Rect InkBox(const RgbaImage& img, Rect area) {
    // The box starts inside out, so the first ink pixel sets all four edges. With no ink x1 stays
    // -1 and an empty rectangle comes back. The edges are inclusive, hence the + 1 in the size:
    // ink in columns 3 to 7 is 5 wide. The tolerance of 40 leaves out the faintest pixels of
    // smoothed glyph edges.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y)
      for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x)
        if (!Near(img.At(x, y), kClearPx, 40)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
  }

  std::unique_ptr<OffscreenRenderer> renderer;
};

struct Probe {
  int x, y;
  Rgba want;
  const char* what;
};

// Failures here are not fatal, so one run reports every wrong probe, each with its label, its
// place and both colours.
void ExpectPixels(const RgbaImage& img, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(img.At(p.x, p.y), p.want))
        << p.what << " at " << p.x << "," << p.y << ": got " << Str(img.At(p.x, p.y)) << " want " << Str(p.want);
  }
}

TEST_F(OffscreenRendererTest, DrawsFillsImagesTintsPanelsAndFlips) {
  // The same picture is drawn twice at 300x100. With the border, the left frame stays 10 pixels
  // wide and x 50 is already green. Without it the picture is stretched 10 times across, the frame
  // becomes 100 pixels wide and x 50 is still blue.
  DrawCmd panel = Image("art/panel.png", {0, 600, 300, 100});
  panel.border = {10, 10};
  DrawCmd stretched = Image("art/panel.png", {0, 720, 300, 100});
  DrawCmd flipped = Image("art/halves.png", {320, 600, 100, 50});
  flipped.flipX = true;
  DrawCmd clipped = Fill({0, 850, 540, 100}, {1, 0, 0, 1});
  clipped.clipRect = true;
  // The clip runs from x 0 to 100 and y 800 to 1340, past the bottom of the frame. What is left of
  // the fill is x 0 to 100, y 850 to 950, so x 200 keeps the clear colour.
  clipped.clip = {0, 800, 100, 540};
  RgbaImage img = Shot({
      Fill({0, 0, 100, 100}, {0, 1, 0, 1}),
      Image("art/red.png", {100, 0, 100, 100}),
      Image("art/white.png", {200, 0, 100, 100}, {0, 0, 1, 1}),
      Image("art/white.png", {300, 0, 100, 100}, {1, 1, 1, 0.5f}),
      Fill({400, 0, 100, 100}, {0, 0, 0, 0.5f}),
      panel,
      stretched,
      flipped,
      clipped,
  });
  // The half-transparent probes are the mean of the source and the clear colour (51,102,153): with
  // white (153,178,204), with black (26,51,77), after rounding.
  ExpectPixels(img, {
                        {50, 50, kGreen, "fill"},
                        {150, 50, kRed, "image"},
                        {250, 50, kBlue, "tinted image"},
                        {350, 50, {153, 178, 204, 255}, "half-transparent image"},
                        {450, 50, {26, 51, 77, 255}, "half-transparent fill"},
                        {520, 50, kClearPx, "clear colour"},
                        {5, 650, kBlue, "panel left frame keeps 10 px"},
                        {50, 650, kGreen, "panel centre stretches"},
                        {150, 605, kBlue, "panel top frame"},
                        {295, 650, kBlue, "panel right frame"},
                        {50, 770, kBlue, "plain stretch scales the frame"},
                        {330, 625, kBlue, "flipped: blue on the left"},
                        {410, 625, kRed, "flipped: red on the right"},
                        {50, 900, kRed, "inside the clip"},
                        {200, 900, kClearPx, "outside the clip"},
                    });
}

TEST_F(OffscreenRendererTest, MasksShowCommandsInsideOrOutsideTheShape) {
  // Disc of radius 100 centred at (150,150) on layer 1; the mask itself is not drawn.
  DrawCmd mask = Image("art/disc.png", {50, 50, 200, 200});
  // A mask command adds its picture's alpha to a layer, and later commands choose that layer by
  // number. The red square covers the same 200x200 box, so its corner (60,60), 127 pixels from the
  // centre, must stay clear while (150,60), 90 pixels away, turns red.
  mask.isMask = true;
  mask.maskLayer = 1;
  DrawCmd inside = Image("art/red.png", {50, 50, 200, 200});
  inside.maskMode = engine::MaskMode::VisibleInside;
  inside.maskLayer = 1;
  // The same disc shape far away on layer 2, seen from outside.
  DrawCmd mask2 = Image("art/disc.png", {300, 50, 200, 200});
  mask2.isMask = true;
  mask2.maskLayer = 2;
  DrawCmd outside = Fill({300, 50, 200, 200}, {0, 0, 1, 1});
  outside.maskMode = engine::MaskMode::VisibleOutside;
  outside.maskLayer = 2;
  // Shares layer 2 with the blue fill in the opposite mode, so the two commands divide the square
  // along the edge of one disc.
  DrawCmd tintedInside = Image("art/white.png", {300, 50, 200, 200}, {0, 1, 0, 1});
  tintedInside.maskMode = engine::MaskMode::VisibleInside;
  tintedInside.maskLayer = 2;
  // Layer 3 has no shape: inside shows nothing, outside shows all.
  DrawCmd noShapeInside = Fill({0, 400, 100, 100}, {1, 0, 0, 1});
  noShapeInside.maskMode = engine::MaskMode::VisibleInside;
  noShapeInside.maskLayer = 3;
  DrawCmd noShapeOutside = Fill({100, 400, 100, 100}, {1, 0, 0, 1});
  noShapeOutside.maskMode = engine::MaskMode::VisibleOutside;
  noShapeOutside.maskLayer = 3;
  // Layer 1's shape does not leak into a command on layer 2 drawn over it.
  DrawCmd otherLayer = Fill({140, 140, 20, 20}, {0, 0, 1, 1});
  // Layer 2's disc spans x 300 to 500, so this square at x 140 to 160 lies wholly outside it and
  // must vanish. If layer 1's disc counted here, the probe at (150,150) would be blue instead of
  // red.
  otherLayer.maskMode = engine::MaskMode::VisibleInside;
  otherLayer.maskLayer = 2;
  RgbaImage img = Shot({mask, inside, mask2, outside, tintedInside, noShapeInside, noShapeOutside, otherLayer});
  ExpectPixels(img, {
                        {150, 150, kRed, "inside the disc"},
                        {150, 60, kRed, "inside the disc near its edge"},
                        {60, 60, kClearPx, "corner outside the disc stays clear"},
                        {310, 60, kBlue, "outside-mode shows outside the shape"},
                        {400, 150, kGreen, "inside-mode on the second layer, tinted"},
                        {50, 450, kClearPx, "inside an empty layer: hidden"},
                        {150, 450, kRed, "outside an empty layer: shown"},
                    });
}

TEST_F(OffscreenRendererTest, OutsideModeCoversEverythingAroundASmallShape) {
  DrawCmd mask = Image("art/disc.png", {200, 550, 100, 100});
  mask.isMask = true;
  mask.maskLayer = 5;
  // The fill reaches far beyond the 100x100 box of the mask picture. Everything the mask picture
  // does not cover has to count as outside, not merely the transparent corners within its box:
  // (205,555) is in the box but 64 pixels from the centre of a disc of radius 50.
  DrawCmd around = Fill({0, 500, 540, 200}, {0, 0, 1, 1});
  around.maskMode = engine::MaskMode::VisibleOutside;
  around.maskLayer = 5;
  DrawCmd within = Fill({0, 500, 540, 200}, {1, 0, 0, 1});
  within.maskMode = engine::MaskMode::VisibleInside;
  within.maskLayer = 5;
  within.clipRect = true;
  // At (270,600) neither fill may show: the blue one is hidden because the point is inside the
  // disc, and the red one is cut off by the clip at x 250. The clear colour there shows that clip
  // and mask apply together.
  within.clip = {0, 0, 250, 960};  // only the disc's left half
  RgbaImage img = Shot({mask, around, within});
  ExpectPixels(img, {
                        {50, 600, kBlue, "left of the shape"},
                        {500, 600, kBlue, "right of the shape"},
                        {250, 520, kBlue, "above the shape"},
                        {250, 680, kBlue, "below the shape"},
                        {205, 555, kBlue, "inside the shape's box, outside the disc"},
                        {230, 600, kRed, "inside the disc, inside the clip"},
                        {270, 600, kClearPx, "inside the disc, outside the clip"},
                        {50, 450, kClearPx, "outside the command"},
                    });
}

// The frame as SDL draws `cmd`'s picture whole, stretched inside a target big enough to hold
// all of it: the reference for pictures that reach past the frame's edges.
RgbaImage DrawnWhole(const std::string& file, const DrawCmd& cmd, Rgba clear) {
  // Room around the frame on each side for the whole picture.
  const int left = std::max(0, static_cast<int>(std::ceil(-cmd.dst.x)) + 1);
  // The extra pixel leaves a margin after rounding. For the rectangle {-300, -400, 2000, 1500}
  // left is 301 and top is 401, and the surface becomes 2002x1502, so the picture starts at (1,1)
  // and nothing of it is cut off.
  const int top = std::max(0, static_cast<int>(std::ceil(-cmd.dst.y)) + 1);
  const int w = left + std::max(engine::kScreenWidth, static_cast<int>(std::ceil(cmd.dst.x + cmd.dst.w)) + 1);
  const int h = top + std::max(engine::kScreenHeight, static_cast<int>(std::ceil(cmd.dst.y + cmd.dst.h)) + 1);
  RgbaImage out(engine::kScreenWidth, engine::kScreenHeight);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Each step needs the one before it, and a null from any of them leaves t null. The drawing is
  // then skipped, but the clean-up below still frees whatever was created.
  SDL_Renderer* r = big ? SDL_CreateSoftwareRenderer(big) : nullptr;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  SDL_Surface* art = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_Texture* t = r && art ? SDL_CreateTextureFromSurface(r, art) : nullptr;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(r);
    // The rectangle as SDL takes a frame's own one: each number truncated.
    SDL_Rect d{static_cast<int>(cmd.dst.x) + left, static_cast<int>(cmd.dst.y) + top, static_cast<int>(cmd.dst.w),
               static_cast<int>(cmd.dst.h)};
    SDL_RenderCopyEx(r, t, nullptr, &d, 0, nullptr, cmd.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    // SDL may queue drawing commands, and the loop reads the surface's memory directly, so the
    // queue has to be carried out first.
    SDL_RenderFlush(r);
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        // The pitch is in bytes and a pixel takes 4, so dividing by 4 gives the row offset in
        // Uint32 steps. Adding left and top moves from frame coordinates to those of the larger
        // surface.
        Uint32 p = static_cast<Uint32*>(big->pixels)[(y + top) * big->pitch / 4 + x + left];
        out.At(x, y) = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
      }
  }
  // The texture belongs to the renderer, and the renderer draws into big, so they go in that
  // order, with big freed last.
  if (t) SDL_DestroyTexture(t);
  if (art) SDL_FreeSurface(art);
  if (loaded) SDL_FreeSurface(loaded);
  if (r) SDL_DestroyRenderer(r);
  if (big) SDL_FreeSurface(big);
  return out;
}

// A picture enlarged past the frame's edges (the makeup camera close on the face) is drawn
// from the source part that shows; it must look as the whole picture drawn would.
TEST_F(OffscreenRendererTest, EnlargedPicturesReachingPastTheEdgesLookAsWhenDrawnWhole) {
  // 40x20: red columns 0-9, blue 10-39, a green band along the bottom five rows, a soft edge.
  RgbaImage art(40, 20, kBlue);
  // The order of the tests matters: the green band overwrites red in the bottom left corner, and
  // the soft right column keeps whichever colour it already has. The layout differs left to right
  // and top to bottom, so a shift along either axis or a missing flip changes the frame.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      if (x < 10) art.At(x, y) = kRed;
      if (y >= 15) art.At(x, y) = kGreen;
      if (x == 39) art.At(x, y).a = 128;
    }
  WritePng("art/edge.png", art);
  const Rect cases[] = {
      {-50, -500, 1000, 1200},              // past the left, right and top edges
      {-300, -400, 2000, 1500},             // past every edge
      {-1000.4f, 100.7f, 1601.3f, 700.2f},  // past the left and right edges, at fractions
      {13, -1333, 517, 2333},               // past the top and bottom only
      {-371, -613, 1237, 1779},             // awkward scales
  };
  for (bool flip : {false, true})
    for (const Rect& dst : cases) {
      SCOPED_TRACE(std::to_string(dst.x) + "," + std::to_string(dst.y) + (flip ? " flipped" : ""));
      DrawCmd cmd = Image("art/edge.png", dst);
      cmd.flipX = flip;
      // Both frames start from the same clear colour, because the soft edge and any uncovered area
      // blend with it or show it.
      RgbaImage shown = Shot({cmd}), whole = DrawnWhole((root / "art/edge.png").string(), cmd, kClearPx);
      int largest = 0;
      double total = 0;
      for (size_t i = 0; i < shown.px.size(); ++i) {
        const Rgba a = shown.px[i], b = whole.px[i];
        // A pixel counts by its worst channel. The limit of 8 catches a local jump such as a
        // misplaced colour edge, while the mean below 0.5 catches a slight shift spread over much
        // of the frame that no single pixel would reveal.
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        largest = std::max(largest, d);
        total += d;
      }
      EXPECT_LE(largest, 8);
      EXPECT_LT(total / shown.px.size(), 0.5);
    }
}

TEST_F(OffscreenRendererTest, SkipsCommandsWithBrokenNumbersAndCapsMaskLayers) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  // The first three rectangles hold NaN, infinity and a size of 1e30 and must be dropped whole;
  // drawn, the second or third could paint (300,50) red. The fourth has a sound rectangle, so it
  // is kept, and its colour (NaN, 1, NaN) becomes plain green.
  std::vector<DrawCmd> cmds = {Fill({nan, 0, 100, 100}, {1, 0, 0, 1}), Fill({0, 0, inf, 100}, {1, 0, 0, 1}),
                               Fill({0, 0, 1e30f, 1e30f}, {1, 0, 0, 1}), Fill({0, 0, 100, 100}, {nan, 1, nan, 1})};
  DrawCmd text = Text("x", {0, -1e20f, 100, 100});
  cmds.push_back(text);
  engine::LogCapture log;
  // Forty different layer numbers, from 0 to 39000, go past the cap on layers. The message must
  // appear once, not once for each mask over the cap.
  for (int layer = 0; layer < 40; ++layer) {
    DrawCmd mask = Fill({0, 200, 10, 10}, {1, 1, 1, 1});
    mask.isMask = true;
    mask.maskLayer = layer * 1000;
    cmds.push_back(mask);
  }
  RgbaImage img = Shot(cmds);
  // The one sane command (NaN colour parts read as 0) draws; the rest are skipped.
  ExpectPixels(img, {{50, 50, {0, 255, 0, 255}, "command with NaN colour parts"}, {300, 50, kClearPx, "nothing else"}});
  EXPECT_EQ(log.Count("mask layers"), 1);
}

TEST_F(OffscreenRendererTest, HalfTransparentMaskShowsHalf) {
  WritePng("art/half_alpha.png", RgbaImage(10, 10, {255, 255, 255, 128}));
  DrawCmd mask = Image("art/half_alpha.png", {0, 0, 100, 100});
  // Neither command sets maskLayer, so both use the default layer. An alpha of 128 covers about
  // half: red is 51 / 2 + 255 / 2 = 153 and green 102 / 2 = 51.
  mask.isMask = true;
  DrawCmd in = Fill({0, 0, 100, 100}, {1, 0, 0, 1});
  in.maskMode = engine::MaskMode::VisibleInside;
  RgbaImage img = Shot({mask, in});
  // clear * (1 - 0.5) + red * 0.5
  ExpectPixels(img, {{50, 50, {153, 51, 76, 255}, "half-covered"}});
}

TEST_F(OffscreenRendererTest, ManyStrokePiecesLeaveTheSkinAroundTheColourUntouched) {
  // A soft round dab as the stroke piece, and a colour picture that is opaque only in its
  // middle and fully transparent around it (as a lipstick picture is around the lips).
  RgbaImage dab(16, 16, {255, 255, 255, 0});
  // Alpha falls in a straight line from the centre to zero at radius 8: pixel (8,8), 0.7 from the
  // centre, gets 232. The max is needed for the corners, 10.6 away, where the value would be
  // negative and could not be converted to uint8_t.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      dab.At(x, y).a = static_cast<uint8_t>(std::max(0.0, 255 * (1 - std::hypot(x + 0.5 - 8, y + 0.5 - 8) / 8)));
  WritePng("art/dab.png", dab);
  RgbaImage colour(60, 30, {200, 30, 60, 0});
  for (int y = 10; y < 20; ++y)
    for (int x = 20; x < 40; ++x) colour.At(x, y).a = 255;
  WritePng("art/colour.png", colour);
  const Rgba skin = {247, 212, 194, 255};
  const Rect box = {120, 300, 300, 150};  // the colour picture: 5 screen pixels per picture pixel

  for (engine::MaskMode mode : {engine::MaskMode::VisibleInside, engine::MaskMode::VisibleOutside}) {
    SCOPED_TRACE(mode == engine::MaskMode::VisibleInside ? "inside" : "outside");
    std::vector<DrawCmd> cmds = {Fill({0, 0, 540, 960}, {247 / 255.f, 212 / 255.f, 194 / 255.f, 1})};
    // 700 pieces rubbed back and forth over the whole picture, overlapping many times.
    for (int i = 0; i < 700; ++i) {
      // 37 shares no factor with 310, nor 53 with 160, so the offsets step through every column
      // and every row before repeating. They start 10 pixels before the box, and with 24-pixel
      // pieces the strokes also run past its far edges. For i = 9 the offsets are 333 % 310 = 23
      // and 477 % 160 = 157.
      DrawCmd piece = Image("art/dab.png", {box.x - 10 + (i * 37) % 310, box.y - 10 + (i * 53) % 160, 24, 24});
      piece.isMask = true;
      piece.maskLayer = 1;
      cmds.push_back(piece);
    }
    DrawCmd lipstick = Image("art/colour.png", box);
    lipstick.maskMode = mode;
    lipstick.maskLayer = 1;
    cmds.push_back(lipstick);
    RgbaImage img = Shot(cmds);
    // Where the picture is transparent (clear of its opaque middle and of the filtering at its
    // edge) the skin is exactly as it was, piece or no piece.
    int changed = 0;
    Rgba worst = skin;
    for (int y = static_cast<int>(box.y); y < box.y + box.h; ++y)
      for (int x = static_cast<int>(box.x); x < box.x + box.w; ++x) {
        // The opaque middle covers picture columns 20 to 39 and rows 10 to 19, which at 5 screen
        // pixels each is x 100 to 200 and y 50 to 100 within the box. The 5 pixels added on each
        // side, one picture pixel, leave out the filtered edge.
        const bool nearColour = x >= box.x + 95 && x < box.x + 205 && y >= box.y + 45 && y < box.y + 105;
        if (nearColour || Near(img.At(x, y), skin, 1)) continue;
        ++changed;
        // Keeps the last changed pixel found, as an example for the failure message; the count
        // decides the result.
        worst = img.At(x, y);
      }
    EXPECT_EQ(changed, 0) << "e.g. " << Str(worst) << " instead of " << Str(skin);
    // Green is 212 in the skin and 30 in the colour, so a value below 120 means that more than
    // half of the colour has come through. At three quarters covered it would be about 76.
    if (mode == engine::MaskMode::VisibleInside) {
      // The rubbed middle shows the colour (about three quarters covered by then).
      EXPECT_LT(img.At(270, 375).g, 120) << Str(img.At(270, 375));
    }
  }
}

TEST_F(OffscreenRendererTest, DrawsTextAlignedWrappedAndColoured) {
  const Rect band = {0, 100, 540, 100};
  RgbaImage img = Shot({
      Text("Hello", {0, 100, 540, 100}, 0),
      Text("Hello", {0, 200, 540, 100}, 2),
      Text("<color=#ff0000>Red</color> <b>bold</b>", {0, 300, 540, 100}, 1),
      Text("many words wrapped into a narrow box", {0, 500, 150, 300}, 1),
  });
  Rect left = InkBox(img, band);
  Rect right = InkBox(img, {0, 200, 540, 100});
  // Fatal, since the position checks below mean nothing when no text was drawn.
  ASSERT_GT(left.w, 40);
  EXPECT_LT(left.x, 8) << "left-aligned text starts at the left edge";
  EXPECT_GT(right.x + right.w, 530) << "right-aligned text ends at the right edge";
  EXPECT_NEAR(left.w, right.w, 2) << "same text, same width";
  EXPECT_NEAR(left.y + left.h / 2, 150, 8) << "vertically centred";
  int red = 0;
  for (int y = 300; y < 400; ++y)
    for (int x = 0; x < 540; ++x)
      if (Near(img.At(x, y), kRed, 30)) ++red;
  EXPECT_GT(red, 50) << "the colour tag paints its run";
  // The search area is the full 540 pixels wide although the box is 150, so a line running out of
  // the box would be measured instead of being cut off by the search.
  Rect wrapped = InkBox(img, {0, 500, 540, 300});
  EXPECT_LE(wrapped.x + wrapped.w, 152) << "wrapped text stays inside its box";
  EXPECT_GT(wrapped.h, 3 * 40) << "wrapped into several lines";
}

TEST_F(OffscreenRendererTest, OneLineTextStaysInItsBoxShowingItsStartOrItsEnd) {
  // A field 200 px wide in a band 100 px tall; the text is several times wider.
  const std::string name = "Wolfeschlegelsteinhausen Wolfeschlegelsteinhausen Wolfeschlegelsteinhausen END";
  // The band surrounds the box on every side, so ink that spills above, below or beside the field
  // enlarges the measured box and fails the checks.
  const Rect band = {0, 100, 540, 100}, box = {170, 130, 200, 40};
  for (bool showEnd : {false, true}) {
    DrawCmd field = Text(name, box, 0);
    field.fontSize = 28;
    field.oneLine = true;
    field.showEnd = showEnd;
    const RgbaImage img = Shot({field});
    const Rect ink = InkBox(img, band);
    ASSERT_GT(ink.w, 150) << "the box is filled with text";
    EXPECT_GE(ink.x, box.x) << showEnd;
    EXPECT_LE(ink.x + ink.w, box.x + box.w) << showEnd;
    EXPECT_GE(ink.y, box.y) << showEnd;
    EXPECT_LE(ink.y + ink.h, box.y + box.h) << showEnd;
    // The end shows at the right edge: its last letters match "END" drawn alone, right-aligned.
    DrawCmd tail = Text("END", box, 2);
    tail.fontSize = 28;
    const RgbaImage alone = Shot({tail});
    int differ = 0;
    // Compares the last 40 columns of the box, x 330 to 369, over its full height: 1600 pixels.
    // Both drawings use size 28, so when the field shows its end the letters coincide, and fewer
    // than 20 pixels may differ; when it shows its start, more than 40 must.
    for (int y = 130; y < 170; ++y)
      for (int x = 330; x < 370; ++x) differ += !Near(img.At(x, y), alone.At(x, y), 60);
    if (showEnd) {
      EXPECT_LT(differ, 20) << "the end of the text is what shows";
    } else {
      EXPECT_GT(differ, 40) << "the start of the text is what shows";
    }
  }
}

TEST_F(OffscreenRendererTest, BestFitShrinksALabelUntilItFitsItsBox) {
  const Rect box = {100, 100, 90, 48};
  DrawCmd big = Text("2147483647", box, 0);
  big.fontSize = 30;
  big.bold = true;
  // Setting a lower limit turns the shrinking on. Ten bold digits at size 30 are too wide for 90
  // pixels, so the size has to drop, but not below 8. The height check rules out the other way to
  // fit, breaking the number over two lines.
  big.minFontSize = 8;
  const Rect fitted = InkBox(Shot({big}), {0, 0, 540, 400});
  EXPECT_GE(fitted.x, box.x - 1);
  EXPECT_LE(fitted.x + fitted.w, box.x + box.w + 1) << "one line inside the box";
  EXPECT_LE(fitted.h, 30) << "one line, not two";
  DrawCmd small = Text("99", box, 0);
  small.fontSize = 30;
  small.bold = true;
  const Rect plain = InkBox(Shot({small}), {0, 0, 540, 400});
  // The same short label again with nothing but the lower limit added. The ink must match exactly,
  // since text that already fits may not be shrunk at all.
  small.minFontSize = 8;
  const Rect fit = InkBox(Shot({small}), {0, 0, 540, 400});
  EXPECT_EQ(fit.w, plain.w) << "text that fits keeps its own size";
  EXPECT_EQ(fit.h, plain.h);
}

TEST_F(OffscreenRendererTest, EscapedTagsShowAsTextWithoutExtraGlyphs) {
  // Player-typed text reaches labels with "<" followed by a zero-width space, so it can never
  // open a tag; that space must not draw a box or take room.
  RgbaImage img = Shot({Text("a<\xE2\x80\x8B"
                             "b>c",
                             {0, 100, 540, 100}, 0),
                        Text("a<b>c", {0, 200, 540, 100}, 0), Text("a<c", {0, 300, 540, 100}, 0)});
  Rect escaped = InkBox(img, {0, 100, 540, 100});
  Rect tag = InkBox(img, {0, 200, 540, 100});
  Rect plain = InkBox(img, {0, 300, 540, 100});
  // Where the tag is obeyed, only the letters a and c are drawn; the escaped form also draws the
  // signs and the b, which is worth more than 30 pixels at size 40.
  EXPECT_GT(escaped.w, tag.w + 30) << "the escaped tag is shown as text";
  EXPECT_GT(escaped.w, plain.w) << "b> follows";
  // The literal is split because a hex escape takes in all hex digits that follow, and c is one;
  // joined, it would no longer be the zero-width space followed by a letter.
  Rect escapedShort = InkBox(Shot({Text("a<\xE2\x80\x8B"
                                        "c",
                                        {0, 300, 540, 100}, 0)}),
                             {0, 300, 540, 100});
  EXPECT_NEAR(escapedShort.w, plain.w, 1) << "the zero-width space takes no room";
}

TEST_F(OffscreenRendererTest, MissingAndBrokenImagesDrawAPlaceholderAndLogOnce) {
  WriteBytes("art/broken.png", "this is not a picture");
  engine::LogCapture log;
  // Three ways to fail: a file that does not exist, a file whose bytes are no picture, and a name
  // that climbs out of the content folder. Each must end in the same placeholder.
  std::vector<DrawCmd> cmds = {Image("art/missing.png", {0, 0, 100, 100}), Image("art/broken.png", {100, 0, 100, 100}),
                               Image("../outside.png", {200, 0, 100, 100})};
  // The extra frame shows that a failure is remembered: after two renders each name may appear in
  // the log once.
  Shot(cmds);
  RgbaImage img = Shot(cmds);
  for (int x : {0, 100, 200}) {
    // The probes fit cells of 10 pixels in a checkerboard: (5,5) is in cell (0,0) and (95,95) in
    // cell (9,9), both magenta, while (15,5) and (85,95) fall in cells whose indices add up to an
    // odd number, which are black.
    ExpectPixels(img, {{x + 5, 5, kMagenta, "placeholder magenta cell"},
                       {x + 15, 5, kBlack, "placeholder black cell"},
                       {x + 95, 95, kMagenta, "cells keep their size across the rectangle"},
                       {x + 85, 95, kBlack, "cells keep their size across the rectangle"}});
  }
  EXPECT_EQ(log.Count("art/missing.png"), 1);
  EXPECT_EQ(log.Count("art/broken.png"), 1);
  EXPECT_EQ(log.Count("../outside.png"), 1);
  EXPECT_FALSE(renderer->ImageSize("art/missing.png"));
}

TEST_F(OffscreenRendererTest, DrawsSvgPictures) {
  WriteBytes("art/shape.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
             "<rect x='0' y='0' width='20' height='20' fill='#00ff00'/>"
             "<rect x='20' y='0' width='20' height='20' fill='#0000ff'/></svg>");
  // The size comes from the width and height written in the svg, 40x20, not from the size it is
  // drawn at, which is 5 times larger below.
  auto size = renderer->ImageSize("art/shape.svg");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 40);
  EXPECT_EQ(size->y, 20);
  RgbaImage img = Shot({Image("art/shape.svg", {0, 0, 200, 100})});
  ExpectPixels(img, {{50, 50, kGreen, "left half of the svg"}, {150, 50, kBlue, "right half of the svg"}});
}

TEST_F(OffscreenRendererTest, ReportsImageSizes) {
  auto size = renderer->ImageSize("art/halves.png");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 20);
  EXPECT_EQ(size->y, 10);
}

TEST_F(OffscreenRendererTest, RegistersPicturesFromMemory) {
  std::vector<unsigned char> png = EncodeRgbaPng(RgbaImage(4, 3, kGreen));
  ASSERT_FALSE(png.empty());
  ASSERT_TRUE(renderer->AddImageFromMemory("promo/icon0", png));
  auto size = renderer->ImageSize("promo/icon0");
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 4);
  EXPECT_EQ(size->y, 3);
  RgbaImage img = Shot({Image("promo/icon0", {0, 0, 100, 100})});
  ExpectPixels(img, {{50, 50, kGreen, "picture from memory"}});
  // A new picture under the same name replaces the old one.
  ASSERT_TRUE(renderer->AddImageFromMemory("promo/icon0", EncodeRgbaPng(RgbaImage(2, 2, kRed))));
  // The green picture was drawn under this name a moment ago, so this also shows that replacing it
  // discards whatever the renderer kept from that drawing.
  img = Shot({Image("promo/icon0", {0, 0, 100, 100})});
  ExpectPixels(img, {{50, 50, kRed, "replaced picture"}});
}

TEST_F(OffscreenRendererTest, RejectsUndecodableBytesAndKeepsThePreviousPicture) {
  ASSERT_TRUE(renderer->AddImageFromMemory("pic", EncodeRgbaPng(RgbaImage(2, 2, kGreen))));
  engine::LogCapture log;
  // No bytes at all, too few to be a picture, and the opening of a PNG signature with nothing
  // usable behind it. Each is refused with exactly one log line, three in total, and the picture
  // registered before stays in place.
  const std::vector<std::vector<unsigned char>> bad = {{}, {'G', 'I', 'F'}, {0x89, 'P', 'N', 'G', 0, 0}};
  for (const auto& bytes : bad) EXPECT_FALSE(renderer->AddImageFromMemory("pic", bytes));
  EXPECT_EQ(static_cast<int>(log.Lines().size()), 3);
  RgbaImage img = Shot({Image("pic", {0, 0, 100, 100})});
  ExpectPixels(img, {{50, 50, kGreen, "earlier picture kept"}});
}

TEST_F(OffscreenRendererTest, CaptureFailsCleanly) {
  engine::LogCapture log;
  EXPECT_FALSE(renderer->Capture((root / "early.png").string())) << "nothing drawn yet";
  engine::DrawList list;
  // Even an empty list counts as a drawn frame. Without this render the second capture would fail
  // for lack of a frame and would say nothing about the folder that does not exist.
  renderer->Render(list);
  EXPECT_FALSE(renderer->Capture((root / "no" / "such" / "dir" / "x.png").string()));
  EXPECT_EQ(log.Count("capture"), 2);
}

}  // namespace
}  // namespace backend
#endif  // DRESSUP_HAVE_SDL
