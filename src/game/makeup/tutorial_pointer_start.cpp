#include "game/makeup/tutorial_pointer_start.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "game/makeup/tutorial_move_to_target.h"

namespace game {

void TutorialPointerStart::OnEnable() {
  if (!placed) placed = PlaceOnFirstTarget();
}

void TutorialPointerStart::Update() {
  if (settled || held) return;
  // Why: a target shown in the same step as the pointer (an item in a list that has just
  // opened) reaches its place only when the list lays out and scrolls, after this frame's
  // moves; a move now would aim at where it was.
  if (auto* pointer = GetComponent<TutorialMoveToTarget>(); pointer && pointer->move) {
    pointer->move = false;
    held = true;
  }
}

void TutorialPointerStart::LateUpdate() {
  if (settled) return;
  settled = true;
  PlaceOnFirstTarget();
  if (auto* pointer = GetComponent<TutorialMoveToTarget>(); pointer && held) pointer->move = true;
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
  v.Bool("held", held);
}

}  // namespace game
