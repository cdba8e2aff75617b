#include "game/makeup/scratch.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"

namespace game {
using namespace engine;

Ref<Scratch> Scratch::instance;

void Scratch::Reflect(FieldVisitor& v) {
  v.Bool("canDraw", canDraw);
  v.Bool("lipstick", lipstick);
  v.Bool("eyelashes", eyelashes);
  v.Bool("eyebrows", eyebrows);
  v.Bool("blushes", blushes);
  v.Reference("mask", mask);
  v.Reference("parentObject", parentObject);
  v.Reference("lipstickTargetPosition", lipstickTargetPosition);
  v.Reference("eyelashesTargetPosition", eyelashesTargetPosition);
  v.Reference("eyebrowsTargetPosition", eyebrowsTargetPosition);
  v.Reference("blushesTargetPosition", blushesTargetPosition);
  v.Reference("targetPosition", targetPosition);
  v.Reference("lipstickParent", lipstickParent);
  v.Reference("eyebrowsParent", eyebrowsParent);
  v.Reference("eyelashesParent", eyelashesParent);
  v.Reference("blushesParent", blushesParent);
}

void Scratch::Start() {
  if (!instance) instance = this;
}

void Scratch::Update() {
  if (!canDraw) return;
  GameObject* target = targetPosition.Get();
  Camera* cam = Camera::main();
  GameObject* tmpl = mask.Get();
  if (!target || !cam || !tmpl) return;
  Vec3 w = cam->ScreenToWorldPoint(target->position());
  GameObject* parent = lipstick    ? lipstickParent.Get()
                       : eyelashes ? eyelashesParent.Get()
                       : eyebrows  ? eyebrowsParent.Get()
                       : blushes   ? blushesParent.Get()
                                   : nullptr;
  GameObject* piece = GameObject::Instantiate(tmpl, parent);
  piece->SetActive(true);
  piece->SetPosition({w.x, w.y, 0});
}

void Scratch::SelectParent(const std::string& parent) {
  const char* names[] = {"Lipsticks", "Blushes", "Eyelashes", "Eyebrows"};
  bool* flags[] = {&lipstick, &blushes, &eyelashes, &eyebrows};
  for (int i = 0; i < 4; ++i) {
    if (parent != names[i]) continue;
    for (int j = 0; j < 4; ++j) *flags[j] = (i == j);
    return;
  }
}

void Scratch::ActivateTool(GameObject* tool) { targetPosition = tool; }

namespace {
void DestroyChildren(GameObject* container) {
  if (!container) return;
  // Why: destruction is deferred to the end of the frame, so the indices stay valid here.
  for (int i = 0; i < container->childCount(); ++i) GameObject::Destroy(container->GetChild(i));
}
}  // namespace

void Scratch::DeleteAllChildren() {
  if (lipstick) DestroyChildren(lipstickParent.Get());
  else if (blushes) DestroyChildren(blushesParent.Get());
  else if (eyelashes) DestroyChildren(eyelashesParent.Get());
  else if (eyebrows) DestroyChildren(eyebrowsParent.Get());
}

void Scratch::DeleteAllChildrenUnconditionally() {
  DestroyChildren(lipstickParent.Get());
  DestroyChildren(blushesParent.Get());
  DestroyChildren(eyelashesParent.Get());
  DestroyChildren(eyebrowsParent.Get());
}

void Dragger::Reflect(FieldVisitor& v) {
  v.Float("startPosX", startPosX);
  v.Float("startPosY", startPosY);
  v.Bool("pressed", pressed);
  v.Reference("scratch", scratch);
}

void Dragger::Update() {
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 w = cam->ScreenToWorldPoint({Input::pointerPosition.x, Input::pointerPosition.y, 0});
  GameObject* self = gameObject();
  if (Input::pointerDown && !pressed) {
    bool onHandle = false;
    for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y}))
      if (c->gameObject() == self) onHandle = true;
    if (onHandle) {
      startPosX = w.x - self->localPosition.x;
      startPosY = w.y - self->localPosition.y;
      pressed = true;
      if (Scratch* s = scratch.Get()) s->canDraw = true;
    }
  }
  if (pressed) self->localPosition = {w.x - startPosX, w.y - startPosY, 0};
  if (pressed && Input::pointerUp) {
    pressed = false;
    if (Scratch* s = scratch.Get()) s->canDraw = false;
  }
}

}  // namespace game
