/*
 * Moves a tutorial pointer through a list of targets, one bounded step per frame, and pauses it on
 * arrival. Update passes the current target to MoveToWards, which picks the next index when the
 * pointer gets there, while IntervalRoutine clears and later restores the move flag that Update
 * checks. TutorialManager is separate: it holds the tutorial's objects and shows one dress, hair
 * or bag by index.
 */
#include "game/makeup/tutorial_move_to_target.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/time.h"

namespace game {
using namespace engine;

void TutorialMoveToTarget::Reflect(FieldVisitor& v) {
  v.Enum("selectTargetPositionType", selectTargetPositionType);
  v.Enum("selectAnimationType", selectAnimationType);
  v.Float("speed", speed);
  v.Float("intervalInSeconds", intervalInSeconds);
  v.Bool("move", move);
  v.Int("totalTargets", totalTargets);
  v.Int("currentTarget", currentTarget);
  v.References("targetPositions", targetPositions);
}

// Restores movement in case the pointer was switched off during a pause. The current target is
// kept, so the pointer goes on where it left off.
void TutorialMoveToTarget::OnEnable() {
  move = true;
  totalTargets = static_cast<int>(targetPositions.size());
}

void TutorialMoveToTarget::Update() {
  if (move && currentTarget < totalTargets)
    if (GameObject* t = targetPositions[currentTarget].Get()) MoveToWards(t);
}

void TutorialMoveToTarget::MoveToWards(GameObject* target) {
  Vec3 goal = target->position();
  if (selectTargetPositionType == TargetPositionType::WorldSpace) {
    // The pointer moves in screen coordinates, so a world target is projected again on each call
    // and followed even if it or the camera moves.
    if (Camera* cam = Camera::main()) goal = cam->WorldToScreenPoint(goal);
    goal.z = 0;
  }
  position = goal;
  GameObject* self = gameObject();
  Vec3 p = self->position();
  // Unscaled time keeps the pointer moving when the game's time scale is 0.
  float d = speed * Time::unscaledDeltaTime;
  Vec3 delta = goal - p;
  float dist = delta.Length();
  // Landing exactly on the goal avoids both overshooting and a division by zero distance.
  // Otherwise, with a step of 10 and a distance of 25, the pointer covers 10 / 25 = 0.4 of the
  // way.
  if (dist == 0 || (d >= 0 && dist <= d)) p = goal;
  else p = p + delta * (d / dist);
  self->SetPosition(p);
  // Less than one unit from the goal counts as arrived.
  if (Vec3::Distance(p, goal) >= 1.0f) return;
  if (intervalInSeconds > 0) StartCoroutine(IntervalRoutine());
  if (currentTarget < totalTargets - 1) {
    ++currentTarget;
    return;
  }
  if (selectAnimationType == AnimationLoopType::Restart) {
    if (selectTargetPositionType == TargetPositionType::ViewPort) {
      // Jumps back to the first target and heads for the second, since the first is already
      // reached; a single target keeps index 0.
      if (GameObject* first = targetPositions[0].Get()) self->SetPosition(first->position());
      if (totalTargets >= 2) currentTarget = 1;
    }
  } else {
    // No jump here: the pointer travels from the last target back to the first.
    currentTarget = 0;
  }
}

Routine TutorialMoveToTarget::IntervalRoutine() {
  move = false;
  co_await WaitForSeconds(intervalInSeconds);
  move = true;
}

void TutorialManager::Reflect(FieldVisitor& v) {
  v.Reference("dressupCategoryTutorial", dressupCategoryTutorial);
  v.Reference("dressSlideTutorial", dressSlideTutorial);
  v.Reference("dressPickTutorial", dressPickTutorial);
  v.Reference("hairCategoryTutorial", hairCategoryTutorial);
  v.Reference("hairPickTutorial", hairPickTutorial);
  v.Reference("shoeCategoryTutorial", shoeCategoryTutorial);
  v.Reference("shoePickTutorial", shoePickTutorial);
  v.Reference("makeUpCategoryTutorial", makeUpCategoryTutorial);
  v.Reference("makeupSlideTutorial", makeupSlideTutorial);
  v.Reference("lipstickPickTutorial", lipstickPickTutorial);
  v.Reference("lipstickSlideTutorial", lipstickSlideTutorial);
  v.Reference("eyeBrowsPickTutorial", eyeBrowsPickTutorial);
  v.Reference("eyeBrowsSlideTutorial", eyeBrowsSlideTutorial);
  v.References("dresses", dresses);
  v.References("hair", hair);
  v.References("bag", bag);
}

void TutorialManager::PickDress(int i) { ShowOnly(dresses, i); }
void TutorialManager::PickHair(int i) { ShowOnly(hair, i); }
void TutorialManager::PickBag(int i) { ShowOnly(bag, i); }

}  // namespace game
