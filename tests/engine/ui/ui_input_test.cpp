// UI input: presses reach the topmost raycast target, buttons click on release over them,
// listeners may change during dispatch, and the camera converts screen and world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input.h"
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
// Drives the UI through whole frames of a World and checks what presses, typing, layout and
// drawing came to. Each UI test builds a fresh UiFixture, hangs objects on its 540 by 960 canvas,
// passes events or empty frames to World::Step, then reads click counts, field text, hit-test
// results or screen rectangles. The canvas is centred on (270, 480), so a child at local {0, 0, 0}
// lies at that screen point. The scene callback captures the fixture's address, so a fixture must
// not be copied or moved. The camera test needs only a bare World.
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
    // The scene callback is what sets `canvas`, so the scene is loaded and one frame run before a
    // test hangs anything on it.
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  // `centre` is relative to the canvas's centre, not to the screen's corner. The Image gives the
  // object a graphic for a press to land on.
  Button* MakeButton(const std::string& name, Vec3 centre, Vec2 size) {
    GameObject* o = GameObject::Create(name, canvas);
    o->localPosition = centre;
    o->size = size;
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  // Press and release arrive in the same frame, in that order, so a click has to come from the
  // order of the events and not from state carried between frames.
  void Tap(Vec2 p, Vec2 release) {
    world.Step(1.0 / 60, {{InputEvent::Kind::PointerDown, p, {}}, {InputEvent::Kind::PointerUp, release, {}}});
  }
};

// A plain press target of `size` at `at` (relative to its parent's centre).
GameObject* Block(GameObject* parent, const char* name, Vec2 size, Vec3 at = {}) {
  GameObject* o = GameObject::Create(name, parent);
  o->size = size;
  o->localPosition = at;
  o->AddComponent<Image>();
  return o;
}
}  // namespace

// The 100 by 50 button covers x 220 to 320 and y 455 to 505 on the screen, so (270, 480) is on it
// and (10, 10) is well off it.
TEST(UiInput, ClickNeedsPressAndReleaseOverTheButton) {
  struct Case {
    Vec2 down, up;
    bool interactable;
    int clicks;
  };
  const Case cases[] = {
      {{270, 480}, {270, 480}, true, 1},
      {{270, 480}, {10, 10}, true, 0},     // released elsewhere
      {{10, 10}, {270, 480}, true, 0},     // pressed elsewhere
      {{270, 480}, {270, 480}, false, 0},  // not interactable
  };
  for (auto& c : cases) {
    // A new world for each case keeps a press left without its click from leaking into the next
    // one.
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
  // Created after the button under the same parent, the cover is the later sibling and so lies in
  // front. It has no click handler: being a graphic in the way is enough to stop the press.
  GameObject* cover = GameObject::Create("Cover", f.canvas);
  cover->size = {540, 960};
  cover->AddComponent<Image>();
  f.Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(EventSystem::HitTest(f.world, {270, 480}), cover);
  // The same tap clicks once the cover is inactive, which shows that the cover alone held the
  // first one back.
  cover->SetActive(false);
  f.Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 1);
}

// A child outside its scroll view can be pressed only if its graphic is not maskable, so that what
// can be pressed matches what is drawn.
TEST(UiInput, ScrollViewsClipPressesExceptForGraphicsDrawnOutsideThem) {
  // A 100 px view at the screen's centre; its child button sits 150 px to the left of it.
  struct Case {
    bool maskable;
    bool reached;
  };
  const Case cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    UiFixture f;
    GameObject* view = GameObject::Create("View", f.canvas);
    view->size = {100, 100};
    view->AddComponent<Image>();
    view->AddComponent<ScrollRect>();
    GameObject* b = GameObject::Create("B", view);
    // The button's centre lands at 270 - 150 = 120 and it spans x 90 to 150, while the view spans
    // 220 to 320. The two never overlap.
    b->localPosition = {-150, 0, 0};
    b->size = {60, 60};
    b->AddComponent<Image>()->maskable = c.maskable;
    b->AddComponent<Button>();
    f.world.Step(1.0 / 60, {});
    EXPECT_EQ(EventSystem::HitTest(f.world, {120, 480}) == b, c.reached) << "maskable " << c.maskable;
    // The view still takes presses within its own bounds in both cases.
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
  // With no gaps or margins, entry i starts exactly i cells from the top.
  layout->spacing = layout->padding = 0;
  scroll->content = content;
  // This frame settles the empty list first, so the later entries cannot owe their places to a
  // first-time layout.
  f.world.Step(1.0 / 60, {});
  // Entries made during a frame (as a list fills) are in place when that frame is drawn.
  std::vector<GameObject*> entries;
  for (int i = 0; i < 3; ++i) {
    entries.push_back(GameObject::Create("E" + std::to_string(i), content));
    entries.back()->AddComponent<Image>();
  }
  // Exactly one frame runs after the entries are made; a second one would hide a layout that lags
  // by a frame.
  f.world.Step(1.0 / 60, {});
  const Rect top = view->ScreenRect();
  // The expected tops are 0, 150 and 300 below the view's top. The last lies beyond the 200 px
  // view, so entries out of sight are placed too.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(entries[i]->ScreenRect().y, top.y + 150.f * i) << i;
}

// A row keeps its children in place frame after frame and arranges them again after any change
// to which of them are there and in what order.
TEST(UiLayout, ARowArrangesItsChildrenAgainAfterEveryChangeToThem) {
  UiFixture f;
  GameObject* row = GameObject::Create("Row", f.canvas);
  auto* layout = row->AddComponent<LayoutGroup>();
  layout->cellSize = {10, 10};
  layout->spacing = layout->padding = 0;
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(GameObject::Create("K" + std::to_string(i), row));
  GameObject* elsewhere = GameObject::Create("Elsewhere", f.canvas);
  GameObject* copyOf = GameObject::Create("Template", f.canvas);
  struct Change {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> order;  // the arranged children, left to right
  };
  // The changes build on each other: each acts on the row as the one before left it, so their
  // order matters. For example K1 is hidden, shown again, and only later destroyed, after which
  // kids[1] is not used again.
  const Change changes[] = {
      {"nothing", [] {}, {"K0", "K1", "K2", "K3"}},
      {"a child hidden", [&] { kids[1]->SetActive(false); }, {"K0", "K2", "K3"}},
      {"a child shown again", [&] { kids[1]->SetActive(true); }, {"K0", "K1", "K2", "K3"}},
      {"a child moved last", [&] { kids[0]->SetAsLastSibling(); }, {"K1", "K2", "K3", "K0"}},
      {"a child moved out", [&] { kids[2]->SetParent(elsewhere); }, {"K1", "K3", "K0"}},
      {"a child made a root", [&] { kids[3]->SetParent(nullptr); }, {"K1", "K0"}},
      {"a child destroyed", [&] { GameObject::Destroy(kids[1]); }, {"K0"}},
      {"a child copied in", [&] { GameObject::Instantiate(copyOf, row)->SetName("C"); }, {"K0", "C"}},
      {"a child made", [&] { GameObject::Create("N", row); }, {"K0", "C", "N"}},
  };
  for (const Change& c : changes) {
    c.make();
    f.world.Step(1.0 / 60, {});
    // The second frame brings no change, so it checks that an arranged row stays as it is.
    f.world.Step(1.0 / 60, {});
    std::vector<std::string> order;
    // A hidden child is still among the row's children, but takes no cell, so it is left out of
    // the expected order.
    for (auto& ch : row->Children())
      if (ch->activeSelf()) order.push_back(ch->name());
    EXPECT_EQ(order, c.order) << c.what;
    // The row's width changes with its children, so its left edge is read afresh after each
    // change.
    const float left = row->ScreenRect().x;
    for (size_t i = 0; i < order.size(); ++i)
      EXPECT_FLOAT_EQ(row->Find(order[i])->ScreenRect().x, left + 10.f * static_cast<float>(i))
          << c.what << ": " << order[i];
    // The row is as wide as its active children: 40 for four, 30 once one is hidden.
    EXPECT_FLOAT_EQ(row->size.x, 10.f * static_cast<float>(order.size())) << c.what;
  }
}

// A long list (a gallery of thousands) puts in the frame's draw list only the entries that its
// view shows; the pictures of the next ones, within a view's length, are listed to be decoded
// ahead. Scrolled along, the list follows.
TEST(UiLayout, ALongScrollListDrawsWhatItsViewShowsAndListsTheNextPicturesAhead) {
  UiFixture f;
  GameObject* view = GameObject::Create("View", f.canvas);
  view->size = {100, 200};
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view);
  auto* layout = content->AddComponent<LayoutGroup>();
  layout->axis = LayoutGroup::Axis::Vertical;
  layout->cellSize = {100, 50};
  layout->spacing = layout->padding = 0;
  scroll->content = content;
  // The entries make a list of 1000 * 50 = 50000 px, each with a picture name of its own so that a
  // draw command can be traced back to its entry.
  for (int i = 0; i < 1000; ++i)
    GameObject::Create("E" + std::to_string(i), content)->AddComponent<Image>()->sprite.image = "pic" +
                                                                                                std::to_string(i) +
                                                                                                ".png";
  // Start, middle and end of the list: 49800 is the last full view, 50000 - 200. At 20000 the
  // first entry shown is number 400.
  for (float offset : {0.f, 20000.f, 49800.f}) {
    SCOPED_TRACE(offset);
    scroll->offset = offset;
    f.world.Step(1.0 / 60, {});
    const Rect shown = view->ScreenRect();
    const DrawList list = f.world.BuildDrawList();
    // A set drops repeats, so equal sizes mean that no picture is listed twice.
    const std::set<std::string> once(list.ahead.begin(), list.ahead.end());
    ASSERT_EQ(once.size(), list.ahead.size()) << "each listed once";
    int inView = 0;
    for (int i = 0; i < 1000; ++i) {
      const Rect r = content->GetChild(i)->ScreenRect();
      const std::string name = "pic" + std::to_string(i) + ".png";
      // Strict comparisons leave out an entry that only touches the view's edge. At offset 0,
      // entry 3 (150 to 200) is visible and entry 4 (200 to 250) is not.
      const bool visible = r.y < shown.y + shown.h && r.y + r.h > shown.y;
      // Near means within one view length, 200 px, on either side, so pictures behind the scroll
      // direction count as well as those ahead of it.
      const bool near = r.y < shown.y + 2 * shown.h && r.y + r.h > shown.y - shown.h;
      const bool inList = std::any_of(list.cmds.begin(), list.cmds.end(),
                                      [&](const DrawCmd& c) { return c.image == name; });
      const bool ahead = std::count(list.ahead.begin(), list.ahead.end(), name) > 0;
      inView += visible;
      if (visible) {
        EXPECT_TRUE(inList) << name << " is in view";
      }
      if (!near) {
        EXPECT_FALSE(inList || ahead) << name << " is far away";
      }
      if (inList) {
        EXPECT_FALSE(ahead) << name << " is drawn already";
      }
      // A near entry just outside the view may be drawn or listed ahead, but must be one of the
      // two. Together with the checks above, this keeps the two lists apart and leaves no gap
      // between them.
      if (near && !inList) {
        EXPECT_TRUE(ahead) << name << " comes next";
      }
    }
    // A view of 200 px holds four entries of 50. Without this lower bound, a list scrolled out of
    // sight would pass the checks on visible entries without testing one.
    EXPECT_GE(inView, 4);
    // Eight leaves room for a few entries beyond the four in view, but not for a list that draws
    // all thousand.
    EXPECT_LE(list.cmds.size(), 8u) << "nothing far from the view is drawn";
  }
}

// The first tap logs "ab": the second listener still runs although the first has removed it, and
// the newly added one waits. The second tap logs only "c".
TEST(UiInput, ListenersChangedDuringDispatchTakeEffectNextTime) {
  UiFixture f;
  Button* b = f.MakeButton("B", {0, 0, 0}, {100, 50});
  std::string log;
  int second = 0;
  b->onClick.AddListener([&] {
    log += "a";
    // This listener removes itself while it runs and then goes on using its captures, so the
    // dispatch must keep it alive until it returns.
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
  // Typing before the tap must not reach the field, since nothing has focused it yet.
  f.world.Step(1.0 / 60, {{InputEvent::Kind::Text, {}, "ignored"}});
  EXPECT_EQ(field->text, "");
  f.Tap({270, 480}, {270, 480});
  // The literal is split after \x01 because the following "a" is a hex digit and would be read as
  // part of the escape.
  f.world.Step(1.0 / 60, {{InputEvent::Kind::Text,
                           {},
                           "Mi\x01"
                           "a\xC3\xA9"},
                          {InputEvent::Kind::Key, {}, "Backspace"}});
  EXPECT_EQ(field->text, "Mia");  // control character dropped, backspace removes the whole é
}

// Losing focus is lasting: taking the cover away does not bring it back.
TEST(UiInput, AFocusedFieldThatSomethingCoversTakesNoTypingUntilItIsTappedAgain) {
  // Each case puts something in front of (or beside) a focused field and returns the object
  // whose active state, flipped, takes it away again.
  struct Case {
    const char* what;
    // A plain function pointer, so the cases' lambdas capture nothing and get the fixture and the
    // field as arguments.
    GameObject* (*cover)(UiFixture&, GameObject* field);
    bool covers;
  };
  const Case cases[] = {
      {"a dialog's backdrop over the screen",
       [](UiFixture& f, GameObject*) {
         return Block(f.canvas, "Backdrop", {540, 960});
       },
       true},
      {"a panel on a canvas sorted above",
       [](UiFixture&, GameObject*) {
         GameObject* top = GameObject::Create("Top");
         // The panel is on a separate root canvas, so it comes in front by sorting order and not
         // by its place among the field's siblings.
         top->AddComponent<Canvas>()->sortingOrder = 5;
         top->size = {540, 960};
         top->localPosition = {270, 480, 0};
         Block(top, "Panel", {320, 200});
         return top;
       },
       true},
      {"the field hidden, then shown again",
       [](UiFixture&, GameObject* field) {
         field->SetActive(false);
         return field;
       },
       true},
      {"a label over it, which takes no presses",
       [](UiFixture& f, GameObject*) {
         GameObject* o = GameObject::Create("Label", f.canvas);
         o->size = {540, 960};
         o->AddComponent<Text>()->text = "Hello";
         return o;
       },
       false},
      {"a panel beside it",
       [](UiFixture& f, GameObject*) {
         // In canvas coordinates this panel spans y 200 to 400 and the field -30 to 30, so they
         // never meet.
         return Block(f.canvas, "Side", {540, 200}, {0, 300, 0});
       },
       false},
  };
  const Vec2 centre{270, 480};
  const double dt = 1.0 / 60;
  for (const Case& c : cases) {
    UiFixture f;
    GameObject* o = Block(f.canvas, "Field", {300, 60});
    auto* field = o->AddComponent<InputField>();
    // The field's own text lies right over it at the same size. As a label it takes no presses, so
    // it must not count as a cover.
    GameObject* shown = GameObject::Create("Text", o);
    shown->size = o->size;
    field->textComponent = shown->AddComponent<Text>();
    field->SetText("Mia");
    f.Tap(centre, centre);
    ASSERT_TRUE(field->focused) << c.what;
    // Why no frame in between: the cover must hold from the first key, before any Update.
    GameObject* toggle = c.cover(f, o);
    f.world.Step(dt, {{InputEvent::Kind::Text, {}, "zz"},
                      {InputEvent::Kind::Key, {}, "Backspace"},
                      {InputEvent::Kind::Back, {}, {}}});
    // Uncovered, the events apply in order: "Mia" becomes "Miazz", then Backspace leaves "Miaz".
    EXPECT_EQ(field->text, c.covers ? "Mia" : "Miaz") << c.what;
    EXPECT_EQ(field->focused, !c.covers) << c.what;
    // The hidden field is skipped here; the others show the caret "|" only while they hold focus.
    if (o->activeInHierarchy()) {
      EXPECT_EQ(field->textComponent->text, c.covers ? "Mia" : "Miaz|") << c.what << ": the caret";
    }
    EXPECT_TRUE(Input::GetKeyDown("Backspace")) << c.what << ": the game still hears its keys";
    EXPECT_TRUE(Input::GetBackKeyDown()) << c.what;
    if (!c.covers) continue;
    // Flipping works both ways: it hides a backdrop or panel, and shows the field that was hidden.
    toggle->SetActive(!toggle->activeSelf());
    f.world.Step(dt, {{InputEvent::Kind::Text, {}, "!"}});
    EXPECT_EQ(field->text, "Mia") << c.what << ": uncovered, it waits for a tap";
    f.Tap(centre, centre);
    f.world.Step(dt, {{InputEvent::Kind::Text, {}, "!"}});
    EXPECT_EQ(field->text, "Mia!") << c.what << ": tapped again, it types";
    EXPECT_EQ(field->textComponent->text, "Mia!|") << c.what;
  }
}

// World to screen must undo screen to world. Half the screen's height, 480 px, spans
// orthographicSize units: size 5 gives 96 px per unit and size 2 gives 240. Screen y grows
// downward and world y upward, so the top edge is at +5. The screen point's z is the distance in
// front of the camera: -10 + 10 = 0.
TEST(Camera, ScreenAndWorldRoundTrip) {
  struct Case {
    Vec3 cam;
    float size;
    Vec3 screen;
    Vec3 world;
  };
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
    Vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
  }
}
