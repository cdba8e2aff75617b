// The tutorial pointer's route through its targets, its pauses and its loop modes.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "game/makeup/tutorial_move_to_target.h"

using namespace engine;
using game::AnimationLoopType;
using game::TargetPositionType;
using game::TutorialMoveToTarget;

namespace {
struct PointerRun {
  std::vector<int> heads;  // the target index it heads for, at each change
  bool paused = false;     // whether it ever stood still for a pause
};
// Runs a pointer over targets placed on a line (screen x) and records the target index it
// heads for at each arrival.
PointerRun Route(std::vector<float> xs, AnimationLoopType loop, TargetPositionType type, float interval, int frames) {
  World world;
  TutorialMoveToTarget* pointer = nullptr;
  world.SetBuildList({{"S", [&] {
                         GameObject* canvas = GameObject::Create("Canvas");
                         canvas->AddComponent<Canvas>();
                         GameObject* p = GameObject::Create("Pointer", canvas);
                         pointer = p->AddComponent<TutorialMoveToTarget>();
                         pointer->speed = 600;
                         pointer->intervalInSeconds = interval;
                         pointer->selectAnimationType = loop;
                         pointer->selectTargetPositionType = type;
                         for (float x : xs) {
                           GameObject* t = GameObject::Create("T", canvas);
                           t->localPosition = {x, 0, 0};
                           pointer->targetPositions.emplace_back(t);
                         }
                       }}});
  world.LoadScene(0);
  PointerRun run;
  int last = -1;
  for (int i = 0; i < frames; ++i) {
    world.Step(1.0 / 60, {});
    if (pointer->CurrentTarget() != last) run.heads.push_back(last = pointer->CurrentTarget());
    run.paused |= !pointer->move;
  }
  return run;
}
}  // namespace

TEST(TutorialPointer, LoopModes) {
  struct Case {
    AnimationLoopType loop;
    TargetPositionType type;
    float interval;
    std::vector<int> heads;
    bool whole;  // the route ends there (otherwise it goes on past these)
  };
  const Case cases[] = {
      {AnimationLoopType::Restart, TargetPositionType::ViewPort, 0, {0, 1, 2, 1, 2, 1}, false},
      {AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0, {0, 1, 2, 0, 1, 2}, false},
      // World targets do not restart: the pointer rests at the last one for good.
      {AnimationLoopType::Restart, TargetPositionType::WorldSpace, 0, {0, 1, 2}, true},
      {AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0.1f, {0, 1, 2, 0, 1, 2}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.loop)) + "/" + std::to_string(static_cast<int>(c.type)) + "/" +
                 std::to_string(c.interval));
    PointerRun run = Route({100, 200, 300}, c.loop, c.type, c.interval, 60 * 3);
    if (c.whole) {
      EXPECT_EQ(run.heads, c.heads);
    } else {
      ASSERT_GE(run.heads.size(), c.heads.size());
      run.heads.resize(c.heads.size());
      EXPECT_EQ(run.heads, c.heads);
    }
    // A zero interval means no pauses at all: the pointer turns in the frame it arrives.
    EXPECT_EQ(run.paused, c.interval > 0);
  }
}

TEST(TutorialPointer, NoTargetsNothingMoves) {
  EXPECT_EQ(Route({}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0.3f, 60).heads, std::vector<int>{0});
}

TEST(TutorialPointer, PausesSlowTheRoute) {
  auto quick = Route({100, 200, 300}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0, 240).heads;
  auto paused = Route({100, 200, 300}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0.5f, 240).heads;
  EXPECT_GT(quick.size(), paused.size());
}

// A pointer that cannot move (speed 0) has arrived only when its target is less than one unit
// away, strictly: it then heads for the next target in the first frame.
TEST(TutorialPointer, ArrivesWithinLessThanOneUnitOfItsTarget) {
  struct Case {
    float offset;  // the first target's distance from the pointer
    bool arrives;
  };
  for (Case c : {Case{0.0f, true}, Case{0.99f, true}, Case{1.0f, false}, Case{1.5f, false}}) {
    World world;
    TutorialMoveToTarget* pointer = nullptr;
    world.SetBuildList({{"S", [&] {
                           GameObject* canvas = GameObject::Create("Canvas");
                           canvas->AddComponent<Canvas>();
                           pointer = GameObject::Create("Pointer", canvas)->AddComponent<TutorialMoveToTarget>();
                           pointer->speed = 0;
                           for (float x : {c.offset, 300.0f}) {
                             GameObject* t = GameObject::Create("T", canvas);
                             t->localPosition = {x, 0, 0};
                             pointer->targetPositions.emplace_back(t);
                           }
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
    world.Step(1.0 / 60, {});
    EXPECT_EQ(pointer->CurrentTarget(), c.arrives ? 1 : 0) << c.offset;
  }
}
