// The guided path of the first match on its own: which step is on show as the player follows
// it, skips ahead, changes screen, uses controls out of turn or paints; and the pointer that
// starts its first showing on its first target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/makeup/tutorial_guide.h"
#include "game/makeup/tutorial_move_to_target.h"
#include "game/makeup/tutorial_pointer_start.h"

using namespace engine;
using namespace game;

namespace {
// Two screens (a dress-up and a makeup bar), a dress list and a lipstick list, and a path of
// five steps: dress tab, a dress, makeup button, lipstick tab, a lipstick; then the finish.
struct Path {
  World world;
  GameObject *dressupBar = nullptr, *makeupBar = nullptr, *dresses = nullptr, *lipsticks = nullptr;
  GameObject *slideTag = nullptr, *lipsMark = nullptr;
  std::vector<GameObject*> hints;
  TutorialGuide* guide = nullptr;
  // The order is that of the add calls below: add names each hint by the number already made, and
  // the tests turn a name back into its step index, "lipstick" being 4.
  static constexpr const char* kNames[] = {"dressTab", "dress", "makeup", "lipstickTab", "lipstick", "finish"};

  Path() {
    // The builder fills the fields through the captured this, so a Path has to stay where it was
    // constructed.
    world.SetBuildList({{"S", [this] {
                           dressupBar = GameObject::Create("dressupBar");
                           makeupBar = GameObject::Create("makeupBar");
                           dresses = GameObject::Create("dresses");
                           lipsticks = GameObject::Create("lipsticks");
                           slideTag = GameObject::Create("slideTag");
                           lipsMark = GameObject::Create("lipsMark");
                           // dressupBar is left out of this loop and stays active, which makes
                           // dress-up the screen the path starts on.
                           for (GameObject* o : {makeupBar, dresses, lipsticks, slideTag, lipsMark})
                             o->SetActive(false);
                           guide = GameObject::Create("host")->AddComponent<TutorialGuide>();
                           // Hints and guide->steps grow together, so hints[i] is the hint of step
                           // i. The name is looked up before the push, while hints.size() is still
                           // the new step's index.
                           auto add = [&](GameObject* screen, GameObject* list, bool inList, int goal, bool reaches) {
                             GameObject* h = GameObject::Create(kNames[hints.size()]);
                             h->SetActive(false);
                             hints.push_back(h);
                             TutorialGuide::Step s;
                             s.hint = h;
                             s.screen = screen;
                             s.list = list;
                             // False marks the tab that opens the list, true an item picked inside
                             // it; this is what separates steps 0 and 1, which share a screen, a
                             // list and a goal.
                             s.inList = inList;
                             s.goal = goal;
                             s.reachesGoal = reaches;
                             guide->steps.push_back(s);
                           };
                           add(dressupBar, dresses, false, 0, false);
                           add(dressupBar, dresses, true, 0, true);
                           // The makeup button sits on the dress-up screen but carries the
                           // lipstick goal, 1. Once that goal is reached, this step is skipped
                           // along with the lipstick steps.
                           add(dressupBar, nullptr, false, 1, false);
                           add(makeupBar, lipsticks, false, 1, false);
                           add(makeupBar, lipsticks, true, 1, true);
                           // The finish has no screen, so it can show on either one, and no step
                           // reaches its goal, 2.
                           add(nullptr, nullptr, false, 2, false);
                           // slideTag goes into offers, which come up on the first showing of the
                           // step, unlike the hint itself, which returns.
                           guide->steps[1].offers = {slideTag};
                           guide->steps[4].with = {lipsMark};
                         }}});
    world.LoadScene(0);
    Frames(1);
  }
  // The input list is empty: tests act through Used and SetActive, not through pointer events.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60, {});
  }
  // The names of the hints on show, "|"-joined.
  std::string Shown() const {
    // Names come out in path order, and two hints on show would give "dress|makeup". Comparing
    // with a single name therefore also checks that every other hint is hidden.
    std::string out;
    for (GameObject* h : hints)
      if (h->activeSelf()) out += (out.empty() ? "" : "|") + h->name();
    return out;
  }
  void OpenDresses() { dresses->SetActive(true); }
  // The guide is not told of the change, so a test calls Used or runs a frame before it looks. The
  // dress list closes too, so a return to dress-up finds it shut and needs the tab again.
  void GotoMakeup() {
    dresses->SetActive(false);
    dressupBar->SetActive(false);
    makeupBar->SetActive(true);
  }
  void GotoDressup() {
    lipsticks->SetActive(false);
    makeupBar->SetActive(false);
    dressupBar->SetActive(true);
  }
};
}  // namespace

// The checks straight after Begin, Used and End run no frame in between, so the guide has to
// switch hints inside those calls.
TEST(TutorialGuide, FollowsTheGuidedPathStepByStep) {
  Path p;
  EXPECT_EQ(p.Shown(), "") << "nothing before the guidance begins";
  p.Frames(2);
  EXPECT_EQ(p.Shown(), "");
  p.guide->Begin();
  EXPECT_EQ(p.Shown(), "dressTab");
  p.OpenDresses();
  p.guide->Used(0);
  EXPECT_EQ(p.Shown(), "dress");
  EXPECT_TRUE(p.slideTag->activeSelf()) << "the offer comes with its step";
  p.guide->Used(1);
  EXPECT_EQ(p.Shown(), "makeup");
  EXPECT_FALSE(p.slideTag->activeSelf()) << "and goes with it";
  p.GotoMakeup();
  p.guide->Used(2);
  EXPECT_EQ(p.Shown(), "lipstickTab");
  p.lipsticks->SetActive(true);
  p.guide->Used(3);
  EXPECT_EQ(p.Shown(), "lipstick");
  EXPECT_TRUE(p.lipsMark->activeSelf());
  // The stroke watch hides its step once the lipstick is on: that passes it.
  p.hints[4]->SetActive(false);
  // Hiding a hint makes no call to the guide, so it takes a frame for the guide to notice and move
  // on.
  p.Frames(1);
  EXPECT_EQ(p.Shown(), "finish");
  EXPECT_FALSE(p.lipsMark->activeSelf());
  p.guide->End();
  EXPECT_EQ(p.Shown(), "");
  // Both goals are reached by now, so a guide still running would show the finish on this screen
  // as well.
  p.GotoDressup();
  p.Frames(2);
  EXPECT_EQ(p.Shown(), "") << "nothing comes back after the end";
}

TEST(TutorialGuide, ControlsUsedOutOfTurnChangeNothingOnShowButCount) {
  Path p;
  p.guide->Begin();
  p.guide->Used(4);  // a lipstick "used" while the dress tab is the step
  p.guide->Used(1);  // and a dress
  p.Frames(1);
  EXPECT_EQ(p.Shown(), "dressTab");
  EXPECT_TRUE(p.guide->GoalReached(0));
  // The next pass skips what is done: after the dress tab, the dress goal is reached already,
  // and so is the lipstick goal, so the finish comes.
  p.OpenDresses();
  // Step 0 passes, step 1 falls to goal 0 and steps 2 to 4 to goal 1, which leaves step 5.
  p.guide->Used(0);
  EXPECT_EQ(p.Shown(), "finish");
}

TEST(TutorialGuide, ChangingScreenMovesTheHintToTheStepOfThatScreen) {
  struct Case {
    const char* what;
    std::vector<std::string> moves;  // "dressTab" ... : use that step's control; "M"/"D": change screen
    std::string shown;
  };
  const Case cases[] = {
      {"makeup before the dress", {"M"}, "lipstickTab"},
      {"and back", {"M", "D"}, "dressTab"},
      {"makeup after the dress", {"dressTab", "dress", "M"}, "lipstickTab"},
      {"lipstick on, then back to dress-up with the dress not picked",
       {"M", "lipstickTab", "lipstick", "D"},
       "dressTab"},
      {"lipstick on with the dress picked: the finish on either screen",
       {"dressTab", "dress", "M", "lipstickTab", "lipstick", "D"},
       "finish"},
      {"the dress list left open on another screen change", {"dressTab", "M", "D"}, "dressTab"},
  };
  for (const Case& c : cases) {
    // A fresh Path for each case keeps reached goals and open lists from leaking into the next.
    Path p;
    p.guide->Begin();
    for (const std::string& m : c.moves) {
      if (m == "M") {
        p.GotoMakeup();
      } else if (m == "D") {
        p.GotoDressup();
      } else {
        // Moves other than "M" and "D" must be spelled as in kNames, since the offset found is
        // used as the step index.
        const int i = static_cast<int>(std::find(std::begin(Path::kNames), std::end(Path::kNames), m) -
                                       std::begin(Path::kNames));
        // A tab's list is opened before the guide hears of the tap, so the guide finds it active
        // when it picks the next step.
        if (i == 0) p.OpenDresses();
        if (i == 3) p.lipsticks->SetActive(true);
        if (i == 4) {
          p.hints[4]->SetActive(false);  // the stroke watch's pass
        } else {
          p.guide->Used(i);
        }
      }
      // A screen change is picked up during a frame, so each move gets one before the next.
      p.Frames(1);
    }
    EXPECT_EQ(p.Shown(), c.shown) << c.what;
  }
}

TEST(TutorialGuide, AnOfferComesOnlyTheFirstTimeItsStepShows) {
  Path p;
  p.guide->Begin();
  p.OpenDresses();
  p.guide->Used(0);
  EXPECT_TRUE(p.slideTag->activeSelf());
  // The dress is not picked, so goal 0 stays open and coming back leads through the dress tab to
  // the same step a second time.
  p.GotoMakeup();
  p.Frames(1);
  p.GotoDressup();
  p.Frames(1);
  p.OpenDresses();
  p.guide->Used(0);
  EXPECT_EQ(p.Shown(), "dress");
  EXPECT_FALSE(p.slideTag->activeSelf());
}

namespace {
// A hint with a pointer and two targets 100 apart, hidden at first so that a test decides when the
// first showing happens.
struct PointerScene {
  World world;
  GameObject *hint = nullptr, *target = nullptr;
  TutorialMoveToTarget* pointer = nullptr;
  PointerScene() {
    world.SetBuildList({{"S", [this] {
                           GameObject* canvas = GameObject::Create("Canvas");
                           canvas->AddComponent<Canvas>();
                           hint = GameObject::Create("hint", canvas);
                           GameObject* p = GameObject::Create("pointer", hint);
                           p->localPosition = {-200, 300, 0};  // where it was built
                           p->AddComponent<TutorialPointerStart>();
                           pointer = p->AddComponent<TutorialMoveToTarget>();
                           pointer->speed = 60;  // one pixel a frame
                           // With no pause the pointer turns to the second target in the frame it
                           // arrives at the first.
                           pointer->intervalInSeconds = 0;
                           target = GameObject::Create("target", canvas);
                           target->localPosition = {100, -50, 0};
                           GameObject* second = GameObject::Create("second", canvas);
                           second->localPosition = {100, 50, 0};
                           pointer->targetPositions = {target, second};
                           hint->SetActive(false);
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  float Distance(GameObject* to) const { return Vec3::Distance(pointer->gameObject()->position(), to->position()); }
};
}  // namespace

TEST(TutorialPointerStart, TheFirstShowingStartsOnTheFirstTargetLaterOnesGoOnFromWhereItWas) {
  PointerScene s;
  s.hint->SetActive(true);
  // No frame has run since the hint was shown, so the pointer must be placed during activation.
  // Walking the roughly 461 from (-200, 300) to (100, -50) at one pixel a frame would take
  // hundreds of frames.
  EXPECT_LT(s.Distance(s.target), 1.0f) << "on its first target as soon as it shows";
  // Thirty frames cover about 30 of the 100 between the targets: past the 20 checked below, yet
  // short of the second, so the target index is still 1.
  for (int i = 0; i < 30; ++i) s.world.Step(1.0 / 60, {});
  EXPECT_EQ(s.pointer->CurrentTarget(), 1);
  const Vec3 at = s.pointer->gameObject()->position();
  EXPECT_GT(Vec3::Distance(at, s.target->position()), 20.0f) << "it moved on towards the second";
  s.hint->SetActive(false);
  s.world.Step(1.0 / 60, {});
  s.hint->SetActive(true);
  // The tolerance is far below one frame's step of a pixel, so both a jump back to the first
  // target and movement while hidden would fail here.
  EXPECT_LT(Vec3::Distance(s.pointer->gameObject()->position(), at), 0.01f) << "shown again, it goes on from there";
  EXPECT_EQ(s.pointer->CurrentTarget(), 1);
}
