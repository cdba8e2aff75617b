// The tutorial's parts on their own: the manager's item picks, the pointer's real-time
// movement with game-time pauses, the step that passes by painting, and the hint gate.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"
#include "game/makeup/tutorial_hint_gate.h"
#include "game/makeup/tutorial_move_to_target.h"
#include "game/makeup/tutorial_stroke_watch.h"

using namespace engine;
using namespace game;

namespace {
// Frame counts below turn into seconds through this step: 30 frames are half a second and 120 are
// two seconds.
constexpr double kFrame = 1.0 / 60;

// A world whose one scene is made by `build`; the first frame has run.
struct TestScene {
  World world;
  // The build fills pointers that the tests capture by reference, so those are null or empty until
  // this constructor returns. Variables a build captures must be declared before the TestScene.
  explicit TestScene(std::function<void()> build) {
    world.SetBuildList({{"S", std::move(build)}});
    world.LoadScene(0);
    world.Step(kFrame, {});
  }
  // The time scale is static and outlives the world. Resetting it here keeps a test that stopped
  // game time from freezing the next one, even when it leaves early.
  ~TestScene() { Time::timeScale = 1; }
  // The events in `first` reach only the first of the n frames. A Press with no Release therefore
  // leaves the pointer held through the later frames, until another call sends the Release.
  void Frames(int n, const std::vector<InputEvent>& first = {}) {
    for (int i = 0; i < n; ++i) world.Step(kFrame, i == 0 ? first : std::vector<InputEvent>{});
  }
};

InputEvent Press(Vec2 p) { return {InputEvent::Kind::PointerDown, p, {}}; }
InputEvent Release(Vec2 p) { return {InputEvent::Kind::PointerUp, p, {}}; }
}  // namespace

TEST(TutorialManager, EachPickShowsOnlyTheChosenObjectOfItsList) {
  struct Case {
    void (TutorialManager::*pick)(int);
    std::vector<Ref<GameObject>> TutorialManager::*list;
    int index;
  };
  const Case cases[] = {{&TutorialManager::PickDress, &TutorialManager::dresses, 1},
                        {&TutorialManager::PickHair, &TutorialManager::hair, 2},
                        {&TutorialManager::PickBag, &TutorialManager::bag, 0}};
  for (const Case& c : cases) {
    TutorialManager* tm = nullptr;
    std::vector<GameObject*> items;
    TestScene s([&] {
      tm = GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
      for (int i = 0; i < 3; ++i) {
        items.push_back(GameObject::Create("item" + std::to_string(i)));
        (tm->*c.list).emplace_back(items.back());
      }
      items[0]->SetActive(true);
      items[1]->SetActive(true);  // two shown by the scene: a pick still leaves one
    });
    (tm->*c.pick)(c.index);
    // Every item is checked, not just the chosen one: for index 1 the expected states are hidden,
    // shown, hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->activeSelf(), i == c.index) << c.index << " item " << i;
    (tm->*c.pick)(c.index);  // again: the same one stays
    // A pick sets the state and does not toggle it, so repeating the index must not hide the item.
    EXPECT_TRUE(items[c.index]->activeSelf());
  }
}

TEST(TutorialPointer, MovesInRealTimeAndPausesInGameTime) {
  TutorialMoveToTarget* pointer = nullptr;
  TestScene s([&] {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* p = GameObject::Create("Pointer", canvas);
    p->localPosition = {0, 0, 0};
    pointer = p->AddComponent<TutorialMoveToTarget>();
    pointer->speed = 120;  // 2 pixels a frame
    pointer->intervalInSeconds = 0.5f;
    GameObject* t = GameObject::Create("Target", canvas);
    // At 2 pixels a frame the 60 pixels take about 30 frames.
    t->localPosition = {60, 0, 0};
    pointer->targetPositions.emplace_back(t);
  });
  Time::timeScale = 0;  // game time stands still
  // The scene has already run a frame, which may have moved the pointer, so the distance is
  // measured from here and not from 0.
  const float x0 = pointer->gameObject()->position().x;
  s.Frames(10);
  // 10 frames at 2 pixels give 20. The tolerance of 2.5 allows for one frame more or less.
  EXPECT_NEAR(pointer->gameObject()->position().x - x0, 20, 2.5) << "real time moves it";
  // With these, 40 frames have run, enough for 80 pixels, so the 60 to the target are surely
  // covered.
  s.Frames(30);
  EXPECT_FALSE(pointer->move) << "arrived: the pause began";
  // Two seconds of real time, four times the half-second interval: a pause counted in real time
  // would have ended by now.
  s.Frames(120);
  EXPECT_FALSE(pointer->move) << "a pause in game time does not end while the game is paused";
  Time::timeScale = 1;
  s.Frames(40);
  int resumed = 0;
  // The pointer may be pausing again at any one moment, so 60 single frames are sampled and one
  // frame of movement is enough.
  for (int i = 0; i < 60; ++i) {
    s.Frames(1);
    resumed += pointer->move ? 1 : 0;
  }
  EXPECT_GT(resumed, 0) << "with game time running again the pauses end";
}

namespace {
// A painter, a step hint with a next and an also-hidden hint, and the watch between them.
struct StrokeFixture {
  Scratch* painter = nullptr;
  TutorialStrokeWatch* watch = nullptr;
  GameObject *step = nullptr, *next = nullptr, *extra = nullptr;
  // Built in the constructor's body because the build writes through `this` into the members
  // above. The world in it owns those objects, so the raw pointers are good only while it lives.
  std::unique_ptr<TestScene> scene;
  explicit StrokeFixture(Tooltype kind) {
    scene = std::make_unique<TestScene>([this, kind] {
      painter = GameObject::Create("Scratch")->AddComponent<Scratch>();
      painter->lipstickParent = GameObject::Create("lipstickPieces", painter->gameObject());
      painter->eyebrowsParent = GameObject::Create("eyebrowsPieces", painter->gameObject());
      painter->eyelashesParent = GameObject::Create("eyelashesPieces", painter->gameObject());
      painter->blushesParent = GameObject::Create("blushesPieces", painter->gameObject());
      step = GameObject::Create("step");
      next = GameObject::Create("next");
      // Hidden at the start, so that seeing it active later proves the watch showed it.
      next->SetActive(false);
      extra = GameObject::Create("extra");
      watch = GameObject::Create("watch")->AddComponent<TutorialStrokeWatch>();
      watch->kind = kind;
      watch->minPieces = 3;
      watch->step = step;
      watch->next = {next};
      watch->alsoHide = {extra};
    });
  }
  // Puts pieces straight into a container in place of real painting, which lets a test choose the
  // exact count on either side of minPieces.
  void Stamp(const Ref<GameObject>& container, int n) {
    for (int i = 0; i < n; ++i) GameObject::Create("piece", container.Get());
  }
  // All three effects are required together: the step hidden, the next hint shown and the extra
  // one hidden.
  bool Passed() const { return !step->activeSelf() && next->activeSelf() && !extra->activeSelf(); }
};
}  // namespace

TEST(TutorialStrokeWatch, PassesAfterAStrokeOfItsKindOnceThePointerIsLetGo) {
  StrokeFixture f(Tooltype::Lipstick);
  // The press comes before the pieces, so that they appear while the pointer is held, as in a real
  // stroke.
  f.scene->Frames(1, {Press({300, 500})});
  f.Stamp(f.painter->lipstickParent, 3);
  f.scene->Frames(5);
  EXPECT_TRUE(f.watch->StrokeSeen());
  EXPECT_FALSE(f.Passed()) << "the hint stays while she paints";
  // This takes the count from 3 to 2, below minPieces. The pass has to rest on the stroke seen
  // earlier, not on what is left at the release.
  GameObject::Destroy(f.painter->lipstickParent->GetChild(0));  // the release erases the pieces
  f.scene->Frames(1, {Release({300, 500})});
  EXPECT_TRUE(f.Passed());
}

TEST(TutorialStrokeWatch, NoStrokeOrTheWrongKindOrAnotherStepPassesNothing) {
  struct Case {
    const char* what;
    Tooltype kind;
    int lipstickPieces, eyebrowPieces;
    bool stepShown;
  };
  // Each row breaks one condition and the rest of the test is shared. The second stops at 2 pieces
  // where 3 are needed; the last has 5 of the right kind, but its step is hidden.
  const Case cases[] = {{"released without painting or a match to colour", Tooltype::Lipstick, 0, 0, true},
                        {"too short a stroke", Tooltype::Lipstick, 2, 0, true},
                        {"another kind painted", Tooltype::Lipstick, 0, 5, true},
                        {"its step not on show", Tooltype::Eyebrows, 0, 5, false}};
  for (const Case& c : cases) {
    StrokeFixture f(c.kind);
    f.step->SetActive(c.stepShown);
    f.scene->Frames(1, {Press({300, 500})});
    f.Stamp(f.painter->lipstickParent, c.lipstickPieces);
    f.Stamp(f.painter->eyebrowsParent, c.eyebrowPieces);
    f.scene->Frames(3);
    // The release arrives in the first frame; the second gives a late pass the chance to show
    // itself.
    f.scene->Frames(2, {Release({300, 500})});
    EXPECT_FALSE(f.next->activeSelf()) << c.what;
    EXPECT_TRUE(f.extra->activeSelf()) << c.what;
    EXPECT_EQ(f.step->activeSelf(), c.stepShown) << c.what;
  }
}

TEST(TutorialHintGate, ThePointerShowsOnlyWithItsControlAndStepsAsideDuringADrag) {
  TutorialHintGate* gate = nullptr;
  GameObject *pointer = nullptr, *panel = nullptr;
  TestScene s([&] {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* hint = GameObject::Create("hint", canvas);
    pointer = GameObject::Create("pointer", hint);
    panel = GameObject::Create("panel", canvas);
    // The gate sits on the pointer's parent, so hiding the pointer leaves the gate's own object
    // active and able to show it again.
    gate = hint->AddComponent<TutorialHintGate>();
    gate->visual = pointer;
    gate->watch = panel;
  });
  EXPECT_TRUE(pointer->activeSelf());
  panel->SetActive(false);
  // The gate reacts during a world step, so each change to the panel needs a frame before the
  // pointer is checked.
  s.Frames(1);
  EXPECT_FALSE(pointer->activeSelf()) << "its control is off screen";
  panel->SetActive(true);
  s.Frames(1);
  EXPECT_TRUE(pointer->activeSelf());
  // hideWhileHeld has not been set yet, so this press tests the default. The release after it ends
  // the hold before the flag changes.
  s.Frames(1, {Press({10, 10})});
  EXPECT_TRUE(pointer->activeSelf()) << "a tap hint keeps its hand";
  s.Frames(1, {Release({10, 10})});
  gate->hideWhileHeld = true;
  s.Frames(1, {Press({10, 10})});
  EXPECT_FALSE(pointer->activeSelf()) << "a drag hint steps aside while she drags";
  s.Frames(1, {Release({10, 10})});
  EXPECT_TRUE(pointer->activeSelf());
}
