/*
 * Draws a small scene offscreen and compares single pixels with colours worked out by hand. The
 * fixture writes flat one-colour pictures into a temporary content folder and builds a canvas with
 * a background, a button and an icon inside it. Each test sets the button's state directly, takes
 * a shot through a PNG file and samples points on the picture, on the icon and beside the button.
 * The tests are compiled only when the SDL backend is part of the build.
 */
#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
// A button's state shows in its pixels: its picture as it is while idle, darkened while held,
// and, once it stops responding, its picture, its icon and its caption all in the disabled tint.
#include <gtest/gtest.h>

#include <cmath>

#include "backend/sdl/offscreen_renderer.h"
#include "content_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace backend {
namespace {
using namespace engine;

const Rgba kBackground{40, 200, 120, 255};
const Rgba kPicture{240, 120, 200, 255};
const Rgba kIcon{250, 250, 250, 255};

// An opaque picture drawn with `tint` over `under`: its colour times the tint, blended by the
// tint's alpha.
Rgba Over(Rgba picture, Color tint, Rgba under) {
  // For example, red 240 with a tint of red 0.5 and alpha 0.5 over red 40 gives 240 * 0.5 * 0.5 +
  // 40 * 0.5 = 80.
  auto mix = [&](int p, int bg, float k) {
    return static_cast<unsigned char>(std::lround(p * k * tint.a + bg * (1 - tint.a)));
  };
  return {mix(picture.r, under.r, tint.r), mix(picture.g, under.g, tint.g), mix(picture.b, under.b, tint.b), 255};
}

// Allows 3 steps per channel for rounding in the blend, and leaves alpha out of the comparison.
bool Near(Rgba a, Rgba b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }
std::string Str(Rgba p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

class ButtonTint : public ContentFixture {
 protected:
  void SetUp() override {
    // The base class creates the content folder and makes it the content root, so it has to run
    // before the pictures are written.
    ContentFixture::SetUp();
    WritePng("art/bg.png", RgbaImage(8, 8, kBackground));
    WritePng("art/picture.png", RgbaImage(8, 8, kPicture));
    WritePng("art/icon.png", RgbaImage(8, 8, kIcon));
    world.SetBuildList({{"S", [this] {
                           GameObject* canvas = GameObject::Create("Canvas");
                           canvas->AddComponent<Canvas>();
                           canvas->size = {540, 960};
                           // The canvas centre. Children are placed relative to their parent's
                           // centre, so the button's offset (-70, -280) puts its centre at (200,
                           // 200).
                           canvas->localPosition = {270, 480, 0};
                           Place(canvas, "Background", {540, 960}, {}, "art/bg.png");
                           // The button's picture at (100..300, 100..300), its icon in the middle.
                           GameObject* b = Place(canvas, "Button", {200, 200}, {-70, -280, 0}, "art/picture.png");
                           button = b->AddComponent<Button>();
                           Place(b, "Icon", {60, 60}, {}, "art/icon.png");
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
    renderer = OffscreenRenderer::Create();
    // A fatal failure in SetUp keeps the test body from running, so no test uses a null renderer.
    ASSERT_TRUE(renderer);
  }

  static GameObject* Place(GameObject* parent, const char* name, Vec2 size, Vec3 at, const char* picture) {
    GameObject* o = GameObject::Create(name, parent);
    o->size = size;
    o->localPosition = at;
    o->AddComponent<Image>()->sprite = Sprite::Load(picture);
    return o;
  }

  // Draws the world as it stands, without stepping it, so the state a test has just set on the
  // button is what gets drawn. A shot that cannot be loaded is reported and replaced by an image
  // of the frame's size, which keeps the callers' pixel reads in range.
  RgbaImage Shot() {
    renderer->Render(world.BuildDrawList());
    const std::string path = (root / "shot.png").string();
    EXPECT_TRUE(renderer->Capture(path));
    auto img = LoadRgbaImage(path);
    EXPECT_TRUE(img);
    return img ? *img : RgbaImage(540, 960);
  }

  World world;
  // Set when the scene is built; null before that.
  Button* button = nullptr;
  std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(ButtonTint, IdlePressedAndDisabledButtonsShowTheirStateColours) {
  struct Case {
    const char* state;
    bool interactable, pressed;
    Color picture, icon;  // the tint each is drawn with
  };
  const Color normal{1, 1, 1, 1};
  // Only read for its default colours, so the expectations follow the defaults if they change.
  Button defaults;
  // Being held tints the picture alone, while being disabled tints the icon as well and wins over
  // being held.
  const Case cases[] = {
      {"idle", true, false, normal, normal},
      {"held", true, true, defaults.pressedColor, normal},
      {"not interactable", false, false, defaults.disabledColor, defaults.disabledColor},
      {"not interactable while held", false, true, defaults.disabledColor, defaults.disabledColor},
  };
  for (const Case& c : cases) {
    button->interactable = c.interactable;
    button->pressed = c.pressed;
    const RgbaImage img = Shot();
    // The icon covers 170..230 both ways, so (120, 120) shows the picture alone, (200, 200) the
    // icon, and (400, 400) lies outside the button.
    const Rgba picture = img.At(120, 120), icon = img.At(200, 200), outside = img.At(400, 400);
    const Rgba wantPicture = Over(kPicture, c.picture, kBackground);
    EXPECT_TRUE(Near(picture, wantPicture)) << c.state << ": picture " << Str(picture);
    // The icon lies on the already tinted picture, so with a translucent tint that colour shows
    // through, not the background.
    EXPECT_TRUE(Near(icon, Over(kIcon, c.icon, wantPicture))) << c.state << ": icon " << Str(icon);
    EXPECT_TRUE(Near(outside, kBackground)) << c.state << ": around it " << Str(outside);
  }
}

TEST_F(ButtonTint, TheDisabledTintIsTheButtonsOwnColour) {
  button->interactable = false;
  // Opaque red keeps the red channel and clears the others: the picture becomes (240, 0, 0) and
  // the icon (250, 0, 0).
  button->disabledColor = {1, 0, 0, 1};
  const RgbaImage img = Shot();
  EXPECT_TRUE(Near(img.At(120, 120), {kPicture.r, 0, 0, 255})) << Str(img.At(120, 120));
  EXPECT_TRUE(Near(img.At(200, 200), {kIcon.r, 0, 0, 255})) << Str(img.At(200, 200));
}

}  // namespace
}  // namespace backend
#endif
