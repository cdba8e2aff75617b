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
// Runs a pointer over targets placed on a line (screen x) and records the target index it
// heads for at each arrival.
std::vector<int> Route(std::vector<float> xs, AnimationLoopType loop, TargetPositionType type,
                       float interval, int frames) {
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
  std::vector<int> heads;
  int last = -1;
  for (int i = 0; i < frames; ++i) {
    world.Step(1.0 / 60, {});
    if (pointer->CurrentTarget() != last) heads.push_back(last = pointer->CurrentTarget());
  }
  return heads;
}
}  // namespace

TEST(TutorialPointer, LoopModes) {
  struct Case { AnimationLoopType loop; TargetPositionType type; std::vector<int> heads; };
  const Case cases[] = {
      {AnimationLoopType::Restart, TargetPositionType::ViewPort, {0, 1, 2, 1, 2, 1}},
      {AnimationLoopType::Yoyo, TargetPositionType::ViewPort, {0, 1, 2, 0, 1, 2}},
  };
  for (auto& c : cases) {
    auto heads = Route({100, 200, 300}, c.loop, c.type, 0, 60 * 3);
    ASSERT_GE(heads.size(), c.heads.size());
    heads.resize(c.heads.size());
    EXPECT_EQ(heads, c.heads) << static_cast<int>(c.loop);
  }
}

TEST(TutorialPointer, NoTargetsNothingMoves) {
  EXPECT_EQ(Route({}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0.3f, 60),
            std::vector<int>{0});
}

TEST(TutorialPointer, PausesSlowTheRoute) {
  auto quick = Route({100, 200, 300}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0, 240);
  auto paused = Route({100, 200, 300}, AnimationLoopType::Yoyo, TargetPositionType::ViewPort, 0.5f, 240);
  EXPECT_GT(quick.size(), paused.size());
}
