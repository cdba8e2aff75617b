#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// Nine-slice panels and buttons are drawn without seams at any window size: the nine pieces of
// a panel meet exactly, with no hairline of background between two pieces and no doubled line
// where they would overlap, whatever the frame's scale and the panel's fractional place.
#include <gtest/gtest.h>

#include <cmath>

#include "backend/sdl/offscreen_renderer.h"
#include "content_fixture.h"

namespace backend {
namespace {
using engine::DrawCmd;
using engine::Rect;

const Rgba kOpaque{210, 90, 170, 255};
const Rgba kSeeThrough{210, 90, 170, 150};  // doubled where two pieces overlap

struct Panel {
  const char* what;
  Rect rect;     // design pixels
  float border;  // source pixels of the 30x30 picture
};
const Panel kPanels[] = {
    {"content list", {430, 108, 106, 752}, 12},
    {"finish button", {404, 14, 132, 72}, 14},
    {"fractional card", {117.3f, 470.6f, 211.7f, 93.35f}, 11},
    {"small tag", {101.5f, 700.25f, 73.3f, 37.9f}, 13},
    {"tall bar", {4, 108, 84, 342}, 10},
};

struct WindowSize {
  int w, h;
};
const WindowSize kSizes[] = {{540, 960}, {900, 600}, {675, 1012}, {1080, 1920}, {1366, 768}};

class NineSlice : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    WritePng("art/opaque.png", RgbaImage(30, 30, kOpaque));
    WritePng("art/see_through.png", RgbaImage(30, 30, kSeeThrough));
  }

  // Draws every panel with `picture` into a surface of `size` and returns the frame.
  RgbaImage Shot(const std::string& picture, WindowSize size) {
    auto renderer = OffscreenRenderer::Create(SdlRenderer::Output::Offscreen, size.w, size.h);
    EXPECT_TRUE(renderer);
    if (!renderer) return RgbaImage(1, 1);
    engine::DrawList list;
    list.clear = {0, 0, 0, 1};
    for (const Panel& p : kPanels) {
      DrawCmd c;
      c.kind = DrawCmd::Kind::Image;
      c.image = picture;
      c.dst = p.rect;
      c.border = {p.border, p.border};
      list.cmds.push_back(c);
    }
    renderer->Render(list);
    const std::string path = (root / "shot.png").string();
    EXPECT_TRUE(renderer->Capture(path));
    auto img = LoadRgbaImage(path);
    EXPECT_TRUE(img);
    return img ? *img : RgbaImage(1, 1);
  }
};

// Pixels inside the panel (its outermost two rows and columns left out, where the picture's
// own edge is filtered against what lies around it) that differ from the colour in its middle.
std::string SeamsIn(const RgbaImage& img, Rect design, float scale) {
  const Rgba want = img.At(static_cast<int>((design.x + design.w / 2) * scale),
                           static_cast<int>((design.y + design.h / 2) * scale));
  const int x0 = static_cast<int>(std::ceil(design.x * scale)) + 2;
  const int y0 = static_cast<int>(std::ceil(design.y * scale)) + 2;
  const int x1 = static_cast<int>(std::floor((design.x + design.w) * scale)) - 2;
  const int y1 = static_cast<int>(std::floor((design.y + design.h) * scale)) - 2;
  int bad = 0;
  std::string first;
  for (int y = y0; y < y1 && y < img.h; ++y)
    for (int x = x0; x < x1 && x < img.w; ++x) {
      const Rgba p = img.At(x, y);
      if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) <= 6) continue;
      if (bad++ == 0)
        first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(p.r) + "," +
                std::to_string(p.g) + "," + std::to_string(p.b);
    }
  return bad ? std::to_string(bad) + " pixels off" + first : "";
}

TEST_F(NineSlice, PanelsShowNoSeamAtAnyWindowSize) {
  for (const WindowSize size : kSizes) {
    const float scale = std::min(size.w / 540.f, size.h / 960.f);
    const RgbaImage opaque = Shot("art/opaque.png", size);
    const RgbaImage seeThrough = Shot("art/see_through.png", size);
    ASSERT_EQ(opaque.w, static_cast<int>(std::lround(540 * scale))) << size.w << "x" << size.h;
    for (const Panel& p : kPanels) {
      const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h) + " " + p.what;
      EXPECT_EQ(SeamsIn(opaque, p.rect, scale), "") << at << " (gaps)";
      EXPECT_EQ(SeamsIn(seeThrough, p.rect, scale), "") << at << " (overlaps)";
    }
  }
}

// A panel made for a screen twice the design size (border in its own pixels, borderScale 1/2)
// draws its corners as large in design pixels as the 1x panel it replaces, at every window size
// (from its half size where the frame is no larger than the design screen).
TEST_F(NineSlice, APanelMadeAtTwiceTheDensityKeepsItsCornersAtTheirDesignSize) {
  // 64x64: a red ring 16 pixels wide (8 design pixels) round blue; the corner is 24 pixels.
  RgbaImage ring(64, 64, {40, 60, 220, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (x < 16 || y < 16 || x >= 48 || y >= 48) ring.At(x, y) = {230, 30, 40, 255};
  WritePng("art/ring.png", ring);
  const Rect rect{100, 200, 300, 160};
  for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1080, 1920}, WindowSize{675, 1012}}) {
    const float scale = std::min(size.w / 540.f, size.h / 960.f);
    auto renderer = OffscreenRenderer::Create(SdlRenderer::Output::Offscreen, size.w, size.h);
    ASSERT_TRUE(renderer);
    engine::DrawList list;
    DrawCmd c;
    c.image = "art/ring.png";
    c.dst = rect;
    c.border = {24, 24};
    c.borderScale = 0.5f;
    list.cmds.push_back(c);
    renderer->Render(list);
    const std::string path = (root / "shot.png").string();
    ASSERT_TRUE(renderer->Capture(path));
    const auto img = LoadRgbaImage(path);
    ASSERT_TRUE(img);
    const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
    auto px = [&](float x, float y) { return img->At(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    for (float d : {2.f, 6.f}) {  // inside the 8 design pixels of the ring, on every side
      EXPECT_GT(px(rect.x + d, rect.y + 80).r, 200) << at << " left edge at " << d;
      EXPECT_GT(px(rect.x + 150, rect.y + d).r, 200) << at << " top edge at " << d;
      EXPECT_GT(px(rect.x + rect.w - d, rect.y + 80).r, 200) << at << " right edge at " << d;
      EXPECT_GT(px(rect.x + d, rect.y + d).r, 200) << at << " corner at " << d;
    }
    for (float d : {10.f, 14.f, 40.f}) {  // past it: the blue middle, not a ring twice as wide
      EXPECT_GT(px(rect.x + d, rect.y + 80).b, 200) << at << " left edge at " << d;
      EXPECT_GT(px(rect.x + 150, rect.y + rect.h - d).b, 200) << at << " bottom edge at " << d;
    }
  }
}

}  // namespace
}  // namespace backend
#endif
