#pragma once
// The tutorial pointer: moves from target to target at `speed` (real time), pauses
// `intervalInSeconds` (game time) at each, and loops by restarting or going back and forth.
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"

namespace game {

enum class TargetPositionType { WorldSpace = 0, ViewPort = 1 };
enum class AnimationLoopType { Yoyo = 0, Restart = 1 };

class TutorialMoveToTarget : public engine::Component {
  ENGINE_COMPONENT(TutorialMoveToTarget)
 public:
  std::vector<engine::Ref<engine::GameObject>> targetPositions;
  TargetPositionType selectTargetPositionType = TargetPositionType::ViewPort;
  AnimationLoopType selectAnimationType = AnimationLoopType::Restart;
  float speed = 1;
  float intervalInSeconds = 0.3f;
  bool move = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  void MoveToWards(engine::GameObject* target);
  engine::Routine IntervalRoutine();
  int CurrentTarget() const { return currentTarget; }

 private:
  int totalTargets = 0;
  int currentTarget = 0;
  engine::Vec3 position;
};

// The tutorial match's own dress, hair and bag objects and its hint objects.
class TutorialManager : public engine::Component {
  ENGINE_COMPONENT(TutorialManager)
 public:
  engine::Ref<engine::GameObject> dressupCategoryTutorial, dressSlideTutorial, dressPickTutorial, hairCategoryTutorial,
      hairPickTutorial, shoeCategoryTutorial, shoePickTutorial, makeUpCategoryTutorial, makeupSlideTutorial,
      lipstickPickTutorial, lipstickSlideTutorial, eyeBrowsPickTutorial, eyeBrowsSlideTutorial;
  std::vector<engine::Ref<engine::GameObject>> dresses, hair, bag;

  void Reflect(engine::FieldVisitor& v) override;
  void PickDress(int i);
  void PickHair(int i);
  void PickBag(int i);
};

}  // namespace game
