// Screen covers: while one owns the screen the game hears no pointer, key, text or back input;
// a press that began on the cover never turns into a click after it has gone; a press of the
// game's that the cover interrupts is cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen_cover.h"
#include "engine/world.h"

using namespace engine;

namespace {

class Curtain : public Component, public ScreenCover {
  ENGINE_COMPONENT(Curtain)
 public:
  bool down = false;           // covers the screen
  bool liftOnRelease = false;  // goes away when a press on it is released, as an ad's close does
  std::vector<InputEvent::Kind> heard;
  bool paused = false;

  void Awake() override { World::Get().AddScreenCover(*this, *this); }
  void OnApplicationPause(bool p) override { paused = p; }
  bool CoversScreen() const override { return down; }
  std::string CoverName() const override { return "the curtain"; }
  void OnCoveredInput(const InputEvent& e) override {
    heard.push_back(e.kind);
    if (liftOnRelease && e.kind == InputEvent::Kind::PointerUp) down = false;
  }
};

// Follows a press on the button's object, as a draggable tool does.
class Follower : public Component, public PointerHandler {
  ENGINE_COMPONENT(Follower)
 public:
  std::string log;
  void OnPointerDown(Vec2) override { log += "down "; }
  void OnPointerUp(Vec2) override { log += "up "; }
};

// Counts the pointer releases it sees in Update, as scripts that poll the pointer do.
class Poller : public Component {
  ENGINE_COMPONENT(Poller)
 public:
  int releases = 0;
  void Update() override { releases += Input::pointerUp ? 1 : 0; }
};

struct CoverFixture {
  World world;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  Curtain* curtain = nullptr;
  Poller* poller = nullptr;
  int clicks = 0;
  const Vec2 centre{270, 480};

  CoverFixture() {
    world.SetBuildList({{"S", [this] {
                           canvas = GameObject::Create("Canvas");
                           canvas->AddComponent<Canvas>();
                           canvas->size = {540, 960};
                           canvas->localPosition = {270, 480, 0};
                           GameObject* b = GameObject::Create("Button", canvas);
                           b->size = {200, 100};
                           b->AddComponent<Image>();
                           button = b->AddComponent<Button>();
                           curtain = GameObject::Create("Curtain")->AddComponent<Curtain>();
                           poller = curtain->gameObject()->AddComponent<Poller>();
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
    button->onClick.AddListener([this] { ++clicks; });
  }
  void Frame(std::vector<InputEvent> events = {}) { world.Step(1.0 / 60, events); }
  void Pointer(InputEvent::Kind kind) { Frame({{kind, centre, {}}}); }

  // Plays steps: '+' the curtain comes down, '-' it goes, 'L' it goes on the next release it
  // hears, '0' its component is disabled; 'd' press, 'm' move, 'u' release on the button and
  // '.' an empty frame, each its own frame; 'w' lets the moment after a cover pass (frames
  // worth ScreenCover::kGuardSeconds).
  void Play(const std::string& steps) {
    for (char c : steps) {
      switch (c) {
        case 'w':
          for (int i = 0; i < static_cast<int>(ScreenCover::kGuardSeconds * 60) + 1; ++i) Frame();
          break;
        case '+': curtain->down = true; break;
        case '-': curtain->down = false; break;
        case 'L': curtain->liftOnRelease = true; break;
        case '0': curtain->SetEnabled(false); break;
        case 'd': Pointer(InputEvent::Kind::PointerDown); break;
        case 'm': Pointer(InputEvent::Kind::PointerMove); break;
        case 'u': Pointer(InputEvent::Kind::PointerUp); break;
        case '.': Frame(); break;
      }
    }
  }
};

TEST(ScreenCover, PressesOnTheCoverOrInterruptedByItNeverClickBelow) {
  struct Case {
    const char* steps;
    int clicks;
    int heard;     // events the curtain received
    int releases;  // releases a polling script saw
  };
  const Case cases[] = {
      {"du", 1, 0, 1},         // no cover: the game's own tap
      {"+du", 0, 2, 0},        // a tap on the cover reaches nothing below
      {"+d-mu", 0, 1, 0},      // begun on the cover, released after it went: nothing
      {"+d-muwdu", 1, 1, 1},   // ... and the next fresh press is the game's again
      {"+Ldu", 0, 2, 0},       // the release that lifts the cover is the cover's too
      {"+Ldudu", 0, 2, 0},     // a tap right after the cover went is still the cover's
      {"+Lduwdu", 1, 2, 1},    // the game takes the first tap after that moment
      {"d+u", 0, 1, 1},        // the game's press, released while covered: cancelled
      {"d+.-u", 0, 0, 1},      // the game's press, covered for a frame: cancelled, no click later
      {"+-du", 1, 0, 1},       // a cover that came and went between frames changes nothing
      {"+.-du", 0, 0, 0},      // a cover that went by itself: the tap landing just after is lost
      {"+.-....du", 0, 0, 0},  // ... also a few frames later
      {"+.-d.wu", 0, 0, 0},    // ... and a press begun then stays lost until its release
      {"+.-wdu", 1, 0, 1},     // once the moment has passed the game has its taps again
      {"+0du", 1, 0, 1},       // a disabled cover covers nothing
  };
  for (const Case& c : cases) {
    CoverFixture f;
    f.Play(c.steps);
    EXPECT_EQ(f.clicks, c.clicks) << c.steps;
    EXPECT_EQ(static_cast<int>(f.curtain->heard.size()), c.heard) << c.steps;
    EXPECT_EQ(f.poller->releases, c.releases) << c.steps;
    EXPECT_FALSE(f.button->pressed) << c.steps;
  }
}

TEST(ScreenCover, AnInterruptedDragHearsItsReleaseAndPollingScriptsSeeThePressEnd) {
  CoverFixture f;
  auto* follower = f.button->gameObject()->AddComponent<Follower>();
  f.Play("d");
  ASSERT_TRUE(Input::pointerHeld);
  f.Play("+.");
  EXPECT_EQ(follower->log, "down up ");
  EXPECT_FALSE(Input::pointerHeld);
  f.Play("u");
  EXPECT_EQ(follower->log, "down up ") << "the release on the cover is not the game's";
}

TEST(ScreenCover, KeysTextAndBackGoToTheCoverWhilePauseStillReachesTheGame) {
  CoverFixture f;
  GameObject* o = GameObject::Create("Field", f.canvas);
  o->size = {300, 60};
  o->localPosition = {0, 200, 0};
  o->AddComponent<Image>();
  auto* field = o->AddComponent<InputField>();
  field->focused = true;
  f.Play("+");
  f.Frame({{InputEvent::Kind::Text, {}, "Mia"},
           {InputEvent::Kind::Key, {}, "F2"},
           {InputEvent::Kind::Back, {}, {}},
           {InputEvent::Kind::Pause, {}, {}}});
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(Input::GetKeyDown("F2"));
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_EQ(f.curtain->heard.size(), 3u);
  EXPECT_TRUE(f.curtain->paused);
  EXPECT_EQ(f.world.CoveringScreen(), f.curtain);
  f.Play("-");
  f.Frame({{InputEvent::Kind::Text, {}, "Mia"}, {InputEvent::Kind::Back, {}, {}}});
  EXPECT_EQ(field->text, "Mia");
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_EQ(f.world.CoveringScreen(), nullptr);
}

TEST(ScreenCover, ACoverThatIsDestroyedCoversNothing) {
  CoverFixture f;
  f.Play("+");
  GameObject::Destroy(f.curtain->gameObject());
  f.Frame();
  EXPECT_EQ(f.world.CoveringScreen(), nullptr);
  f.Play("wdu");
  EXPECT_EQ(f.clicks, 1);
}

}  // namespace
