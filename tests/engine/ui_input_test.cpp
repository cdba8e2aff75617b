// UI input: presses reach the topmost raycast target, buttons click on release over them,
// listeners may change during dispatch, and the camera converts screen and world points.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll.h"
#include "engine/world.h"

using namespace engine;

namespace {
// Runs presses, typing and scroll layout through whole World frames and checks the outcome, and
// separately checks the camera's conversions. A UI test makes a UiFixture, adds objects under its
// canvas, sends events with Tap or World::Step, and reads back counters, text or rectangles. The
// 540 by 960 canvas has its centre at (270, 480), which is where a child at local zero appears.
// The world's scene callback holds the fixture's address, so the fixture has to stay where it was
// built.
struct UiFixture {
  World world;
  GameObject* canvas = nullptr;
  UiFixture() {
    world.SetBuildList({{"S", [this] {
                           canvas = GameObject::Create("Canvas");
                           canvas->AddComponent<Canvas>();
                           canvas->size = {540, 960};
                           canvas->localPosition = {270, 480, 0};
                         }}});
    // Loading the scene runs the callback that fills in `canvas`; until then it is null and
    // MakeButton would create objects with no parent.
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  Button* MakeButton(const std::string& name, Vec3 centre, Vec2 size) {
    GameObject* o = GameObject::Create(name, canvas);
    o->localPosition = centre;
    o->size = size;
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  // `p` is where the press lands and `release` where it ends, both in screen pixels and both
  // within one frame.
  void Tap(Vec2 p, Vec2 release) {
    world.Step(1.0 / 60, {{InputEvent::Kind::PointerDown, p, {}}, {InputEvent::Kind::PointerUp, release, {}}});
  }
};
}  // namespace

TEST(UiInput, ClickNeedsPressAndReleaseOverTheButton) {
  struct Case {
    Vec2 down, up;
    bool interactable;
    int clicks;
  };
  // Only the first row meets all three conditions; each other row breaks just one, so a failure
  // points at the condition that was not honoured.
  const Case cases[] = {
      {{270, 480}, {270, 480}, true, 1},
      {{270, 480}, {10, 10}, true, 0},     // released elsewhere
      {{10, 10}, {270, 480}, true, 0},     // pressed elsewhere
      {{270, 480}, {270, 480}, false, 0},  // not interactable
  };
  for (auto& c : cases) {
    UiFixture f;
    Button* b = f.MakeButton("B", {0, 0, 0}, {100, 50});
    b->interactable = c.interactable;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    f.Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(UiInput, TopmostTargetBlocksWhatIsBehind) {
  UiFixture f;
  Button* under = f.MakeButton("Under", {0, 0, 0}, {200, 200});
  int clicks = 0;
  under->onClick.AddListener([&] { ++clicks; });
  // The cover fills the canvas and is the later sibling, so it is hit first although nothing on it
  // handles the click.
  GameObject* cover = GameObject::Create("Cover", f.canvas);
  cover->size = {540, 960};
  cover->AddComponent<Image>();
  f.Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::HitTest(f.world, {270, 480}), cover);
  cover->SetActive(false);
  f.Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST(UiInput, ScrollViewsClipPressesExceptForGraphicsDrawnOutsideThem) {
  // A 100 px view at the screen's centre; its child button sits 150 px to the left of it.
  struct Case {
    bool maskable;
    bool reached;
  };
  // The flag is the only difference between the cases: a maskable button is clipped by the view,
  // one that is not maskable can be pressed outside it.
  const Case cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    UiFixture f;
    GameObject* view = GameObject::Create("View", f.canvas);
    view->size = {100, 100};
    view->AddComponent<Image>();
    view->AddComponent<ScrollRect>();
    GameObject* b = GameObject::Create("B", view);
    // On the screen this is (120, 480), 100 px left of the view's edge at x 220.
    b->localPosition = {-150, 0, 0};
    b->size = {60, 60};
    b->AddComponent<Image>()->maskable = c.maskable;
    b->AddComponent<Button>();
    f.world.Step(1.0 / 60, {});
    EXPECT_EQ(EventSystem::HitTest(f.world, {120, 480}) == b, c.reached) << "maskable " << c.maskable;
    EXPECT_EQ(EventSystem::HitTest(f.world, {270, 480}), view);
  }
}

TEST(UiLayout, AScrollViewPlacesEntriesAddedThisFrameInTheSameFrame) {
  UiFixture f;
  GameObject* view = GameObject::Create("View", f.canvas);
  view->size = {100, 200};
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view);
  content->size = {100, 200};
  auto* layout = content->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::Vertical;
  layout->cellSize = {100, 150};
  layout->spacing = layout->padding = 0;
  scroll->content = content;
  // The list is laid out once while empty, so the next frame has to notice the new entries.
  f.world.Step(1.0 / 60, {});
  // Entries made during a frame (as a list fills) are in place when that frame is drawn.
  std::vector<GameObject*> entries;
  for (int i = 0; i < 3; ++i) {
    entries.push_back(GameObject::Create("E" + std::to_string(i), content));
    entries.back()->AddComponent<Image>();
  }
  // A single frame must put the entries at 0, 150 and 300 px below the view's top.
  f.world.Step(1.0 / 60, {});
  const Rect top = view->ScreenRect();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(entries[i]->ScreenRect().y, top.y + 150.f * i) << i;
}

TEST(UiInput, ListenersChangedDuringDispatchTakeEffectNextTime) {
  UiFixture f;
  Button* b = f.MakeButton("B", {0, 0, 0}, {100, 50});
  std::string log;
  int second = 0;
  b->onClick.AddListener([&] {
    log += "a";
    // Removal and addition here affect only later clicks: the first tap still runs both original
    // listeners, "ab", and the second runs only the new one, "c".
    b->onClick.RemoveAllListeners();
    second = b->onClick.AddListener([&] { log += "c"; });
  });
  b->onClick.AddListener([&] { log += "b"; });
  f.Tap({270, 480}, {270, 480});
  f.Tap({270, 480}, {270, 480});
  EXPECT_EQ(log, "abc");
}

TEST(UiInput, InputFieldTakesTypedTextWhenFocused) {
  UiFixture f;
  GameObject* o = GameObject::Create("Field", f.canvas);
  o->size = {300, 60};
  o->AddComponent<Image>();
  auto* field = o->AddComponent<InputField>();
  f.world.Step(1.0 / 60, {{InputEvent::Kind::Text, {}, "ignored"}});
  EXPECT_EQ(field->text, "");
  // The tap gives the field its focus; the same kind of text event a frame earlier left it empty.
  f.Tap({270, 480}, {270, 480});
  // Text and key come in one frame and apply in order: "Miaé" first, then Backspace removes both
  // bytes of the é.
  f.world.Step(1.0 / 60, {{InputEvent::Kind::Text,
                           {},
                           "Mi\x01"
                           "a\xC3\xA9"},
                          {InputEvent::Kind::Key, {}, "Backspace"}});
  EXPECT_EQ(field->text, "Mia");  // control character dropped, backspace removes the whole é
}

TEST(Camera, ScreenAndWorldRoundTrip) {
  struct Case {
    Vec3 cam;
    float size;
    Vec3 screen;
    Vec3 world;
  };
  // In the last row 480 / 2 = 240 px make a unit, so the bottom right corner lies 270 / 240 =
  // 1.125 right of the camera and 2 below it: (0.955, 0.75).
  const Case cases[] = {
      {{0, 0, -10}, 5, {270, 480, 10}, {0, 0, 0}},
      {{0, 0, -10}, 5, {270, 0, 0}, {0, 5, -10}},
      {{-0.17f, 2.75f, -10}, 2, {540, 960, 0}, {-0.17f + 270.f / 240, 2.75f - 2, -10}},
  };
  for (auto& c : cases) {
    World world;
    GameObject* o = GameObject::Create("Main Camera");
    o->localPosition = c.cam;
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    // The way back is checked with a wider tolerance, as it is in pixels, of which one world unit
    // spans 96 or 240 here.
    Vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  }
}
