/*
 * Paints makeup strokes. On each frame with canDraw set, Update turns the target's screen position
 * into a world point and files one piece of the mask template there, under the container of the
 * kind whose flag is set. A piece is a stamp in a MaskStamps component when the template is simple
 * enough and an instantiated copy otherwise, so counting, listing and erasing have to handle both
 * forms. Dragger is a separate handle that follows the pointer and sets canDraw on its Scratch
 * while it is held.
 */
#include "game/makeup/scratch.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/mask_stamps.h"
#include "engine/render/sprite_renderer.h"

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
  // A later Scratch takes the slot only if the reference tests empty, so one already registered is
  // not replaced.
  if (!instance) instance = this;
}

namespace {
// The container's stamps of the template's shape (made on first use), when the template is a
// plain mask: one SpriteMask and nothing else. Null otherwise (its pieces are copied).
MaskStamps* StampsFor(GameObject* container, const GameObject* tmpl) {
  // A stamp carries only sprite, mask layer, scale and name. A template with children or a second
  // component would lose them, so it is refused here and copied as an object.
  if (!container || tmpl->childCount() != 0 || tmpl->Components().size() != 1) return nullptr;
  const auto* shape = dynamic_cast<const SpriteMask*>(tmpl->Components()[0].get());
  if (!shape) return nullptr;
  for (auto& c : container->Components()) {
    auto* s = dynamic_cast<MaskStamps*>(c.get());
    // All four values must match, so changing the template's image, layer, scale or name starts a
    // new MaskStamps beside the old one. One container can therefore hold several, which is why
    // the loops that count and erase do not stop at the first.
    if (s && s->sprite.image == shape->sprite.image && s->maskLayer == shape->maskLayer &&
        s->pieceScale == tmpl->localScale && s->pieceName == tmpl->name())
      return s;
  }
  auto* s = container->AddComponent<MaskStamps>();
  s->sprite = shape->sprite;
  s->maskLayer = shape->maskLayer;
  s->pieceScale = tmpl->localScale;
  s->pieceName = tmpl->name();
  return s;
}
}  // namespace

void Scratch::Update() {
  if (!canDraw) return;
  GameObject* target = targetPosition.Get();
  Camera* cam = Camera::main();
  GameObject* tmpl = mask.Get();
  if (!target || !cam || !tmpl) return;
  Vec3 w = cam->ScreenToWorldPoint(target->position());
  // SelectParent leaves one flag set. With none set the parent is null, StampsFor returns null as
  // well, and the piece becomes a copy without a container, out of reach of the erasing methods.
  GameObject* parent = lipstick    ? lipstickParent.Get()
                       : eyelashes ? eyelashesParent.Get()
                       : eyebrows  ? eyebrowsParent.Get()
                       : blushes   ? blushesParent.Get()
                                   : nullptr;
  if (MaskStamps* stamps = StampsFor(parent, tmpl)) {
    stamps->Stamp({w.x, w.y, 0});
    return;
  }
  GameObject* piece = GameObject::Instantiate(tmpl, parent);
  // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
  piece->SetActive(true);
  // Depth is forced to 0 here as for stamps, so both forms of piece lie in the same plane whatever
  // z the camera conversion gives.
  piece->SetPosition({w.x, w.y, 0});
}

// The two arrays are paired by index and must keep the same order. For "Eyelashes" the match is at
// i = 2, so the inner loop sets eyelashes and clears the other three flags.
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
// Clears both forms of piece but leaves the container and its MaskStamps components in place, so
// the next stroke of the same template reuses them.
void DestroyChildren(GameObject* container) {
  if (!container) return;
  // Why: destruction is deferred to the end of the frame, so the indices stay valid here.
  for (int i = 0; i < container->childCount(); ++i) GameObject::Destroy(container->GetChild(i));
  for (auto& c : container->Components())
    if (auto* stamps = dynamic_cast<MaskStamps*>(c.get())) stamps->EraseAll();  // as deferred
}
}  // namespace

// Each direct child counts as a piece, so a container should hold nothing else. With 2 copies and
// a MaskStamps of 40 the result is 42; a null container gives 0.
int Scratch::PieceCount(const GameObject* container) {
  if (!container) return 0;
  int n = container->childCount();
  for (auto& c : container->Components())
    if (auto* stamps = dynamic_cast<const MaskStamps*>(c.get())) n += stamps->Count();
  return n;
}

// Copies come first, then the stamps component by component, so the order is not the order of
// painting once a container holds both forms.
std::vector<Vec3> Scratch::PiecePositions(const GameObject* container) {
  std::vector<Vec3> out;
  if (!container) return out;
  for (const auto& child : container->Children()) out.push_back(child->position());
  for (auto& c : container->Components())
    if (auto* stamps = dynamic_cast<const MaskStamps*>(c.get()))
      for (int i = 0; i < stamps->Count(); ++i) out.push_back(stamps->WorldPosition(i));
  return out;
}

// Clears at most one container, the one whose flag is found first; with no kind selected nothing
// is erased.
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
    // Looks through all colliders under the point, so the handle can still be grabbed when another
    // collider overlaps it.
    for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y}))
      if (c->gameObject() == self) onHandle = true;
    if (onHandle) {
      // Keeps the grab offset so the handle does not jump to the pointer. Pressed at x = 3 with
      // the handle at 2.5 the offset is 0.5, and moving the pointer to 4 puts the handle at 3.5.
      startPosX = w.x - self->localPosition.x;
      startPosY = w.y - self->localPosition.y;
      pressed = true;
      if (Scratch* s = scratch.Get()) s->canDraw = true;
    }
  }
  if (pressed) self->localPosition = {w.x - startPosX, w.y - startPosY, 0};
  // Tested after the press block, so a press and release seen in one frame still ends with canDraw
  // off.
  if (pressed && Input::pointerUp) {
    pressed = false;
    if (Scratch* s = scratch.Get()) s->canDraw = false;
  }
}

}  // namespace game
