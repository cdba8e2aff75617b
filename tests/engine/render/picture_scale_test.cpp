// How much a draw command enlarges its picture: a plain picture by the larger of its two
// stretches, a sliced panel by its corners only (its middle and its edges' length stretch by
// design), whatever density the panel's picture was made at.
#include "engine/render/picture_scale.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The default zero border gives a plain picture; a non-zero border, in source pixels, makes a
// sliced panel whose corners are drawn at border times borderScale.
DrawCmd Picture(Rect dst, Vec2 border = {}, float borderScale = 1) {
  DrawCmd c;
  c.image = "art/p.png";
  c.dst = dst;
  c.border = border;
  c.borderScale = borderScale;
  return c;
}

TEST(PictureScale, PlainPicturesByTheirLargerStretchAndPanelsByTheirCorners) {
  struct Case {
    const char* what;
    DrawCmd cmd;
    // The picture's own size in pixels; {0, 0} stands for a size that is not known, which must
    // give 0.
    Vec2 size;
    float want;
  };
  // For plain pictures, 300x50 drawn from 100x50 stretches by 3 and 1, so 3 counts, and a width of
  // -200 counts as 200. In the panel smaller than two corners, a corner wants 40 * 0.5 = 20 each
  // way, so two need 40; only 20 by 16 is there, which shrinks them to 0.25 across and 0.2 down,
  // and the larger counts.
  const Case cases[] = {
      {"as large as it is", Picture({0, 0, 100, 50}), {100, 50}, 1},
      {"wider than tall", Picture({0, 0, 300, 50}), {100, 50}, 3},
      {"mirrored", Picture({100, 0, -200, 50}), {100, 50}, 2},
      {"reduced", Picture({0, 0, 25, 10}), {100, 50}, 0.25f},
      {"panel of 1x art: corners as drawn", Picture({0, 0, 500, 400}, {20, 20}), {64, 64}, 1},
      {"panel of 2x art: corners at half", Picture({0, 0, 500, 400}, {40, 40}, 0.5f), {128, 128}, 0.5f},
      {"panel smaller than two corners", Picture({0, 0, 20, 16}, {40, 40}, 0.5f), {128, 128}, 0.25f},
      {"corner wider than half the picture", Picture({0, 0, 500, 400}, {90, 90}, 0.5f), {128, 128}, 0.5f},
      {"no picture size known", Picture({0, 0, 100, 50}), {0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DesignPixelsPerPicturePixel(c.cmd, c.size), c.want) << c.what;
  // Judged as a picture of 10x10 this command would give 100 / 10 = 10, so the 0 can only come
  // from its kind.
  DrawCmd text = Picture({0, 0, 100, 50});
  text.kind = DrawCmd::Kind::Text;
  EXPECT_EQ(DesignPixelsPerPicturePixel(text, {10, 10}), 0) << "a text draws no picture";
}

TEST(PictureScale, APanelOfTwicePixelsPerUnitTakesTwiceTheSourcePixelsForTheSameCorners) {
  World world;
  // Filled in by the builder below, so it can be used only once the scene has been loaded.
  Image* panel = nullptr;
  world.SetBuildList({{"S", [&] {
                         GameObject* canvas = GameObject::Create("Canvas");
                         canvas->AddComponent<Canvas>();
                         canvas->size = {540, 960};
                         canvas->localPosition = {270, 480, 0};
                         GameObject* o = GameObject::Create("Panel", canvas);
                         o->size = {300, 200};
                         panel = o->AddComponent<Image>();
                         panel->sprite = {"art/panel.png", {128, 128}, 200};
                         // The border is given for 100 pixels per unit: at 200 it covers 16 * 2 =
                         // 32 source pixels drawn at 0.5, at 100 it covers 16 drawn at 1, and the
                         // corner measures 16 on screen both times.
                         panel->sliceBorder = 16;
                       }}});
  world.LoadScene(0);
  world.Step(1.0 / 60, {});
  const DrawList list = world.BuildDrawList(false);
  // An assertion and not an expectation, because the lines below index the first command.
  ASSERT_EQ(list.cmds.size(), 1u);
  EXPECT_EQ(list.cmds[0].border, (Vec2{32, 32})) << "source pixels";
  EXPECT_FLOAT_EQ(list.cmds[0].borderScale, 0.5f);
  EXPECT_FLOAT_EQ(DesignPixelsPerPicturePixel(list.cmds[0], {128, 128}), 0.5f);
  // No step follows this change: the next draw list must be built from the component's present
  // values.
  panel->sprite.pixelsPerUnit = 100;
  const DrawList plain = world.BuildDrawList(false);
  EXPECT_EQ(plain.cmds[0].border, (Vec2{16, 16})) << "a picture of one pixel per design pixel, as before";
  EXPECT_FLOAT_EQ(plain.cmds[0].borderScale, 1);
}

}  // namespace
