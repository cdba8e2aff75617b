#include "game/makeup/tutorial_pointer_start.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/makeup/tutorial_move_to_target.h"

namespace game {

void TutorialPointerStart::OnEnable() {
  if (!placed) placed = PlaceOnFirstTarget();
}

void TutorialPointerStart::Update() {
  if (settled) return;
  settled = true;
  // Why: a target shown in the same step as the pointer may be laid out after OnEnable.
  PlaceOnFirstTarget();
}

bool TutorialPointerStart::PlaceOnFirstTarget() {
  auto* pointer = GetComponent<TutorialMoveToTarget>();
  if (!pointer || pointer->targetPositions.empty() || pointer->CurrentTarget() != 0) return false;
  engine::GameObject* first = pointer->targetPositions[0].Get();
  if (!first) return false;
  engine::Vec3 at = first->position();
  if (pointer->selectTargetPositionType == TargetPositionType::WorldSpace) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    at = cam->WorldToScreenPoint(at);
    at.z = 0;
  }
  gameObject()->SetPosition(at);
  return true;
}

void TutorialPointerStart::Reflect(engine::FieldVisitor& v) {
  v.Bool("placed", placed);
  v.Bool("settled", settled);
}

}  // namespace game
