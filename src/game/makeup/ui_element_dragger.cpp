/*
 * Lets the player drag a makeup tool from the interface over the face. Pressing selects the tool's
 * item in the match and its kind in Scratch; while dragging, Update casts at the tool's tip and
 * switches painting on only over the matching face part. Blushes are not painted with pieces but
 * fade in. Releasing puts the tool back, erases the strokes and shows the item whole.
 */
#include "game/makeup/ui_element_dragger.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/collider2d.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"
#include "game/core/pref_keys.h"
#include "game/makeup/scratch.h"
#include "game/match/game_manager.h"

namespace game {
using namespace engine;

void UIElementDragger::Reflect(FieldVisitor& v) {
  v.Enum("selectToolType", selectToolType);
  v.Int("toolIndex", toolIndex);
  v.Bool("collision", collision);
  v.Float("startPosX", startPosX);
  v.Float("startPosY", startPosY);
  v.Bool("dragging", dragging);
  v.Reference("tipGlow", tipGlow);
}

// Clipping is off during a drag so the tool can be drawn outside a masking parent, such as a
// scrolling list, and is restored on release.
void UIElementDragger::SetClipping(bool on) {
  if (auto* img = GetComponent<Image>()) img->maskable = on;
}

void UIElementDragger::ShowGlow(bool on) {
  GameObject* glow = tipGlow.Get();
  if (!glow) return;
  // The first child marks the tip of the tool, so the glow is moved there before it is switched
  // on.
  if (on && gameObject()->childCount() > 0) glow->SetPosition(gameObject()->GetChild(0)->position());
  glow->SetActive(on);
}

void UIElementDragger::OnPointerDownMan() {
  SetClipping(false);
  // Saved as a local position, so the tool returns to its slot even if its parent has moved
  // meanwhile.
  originalPosition = gameObject()->localPosition;
  Vec2 p = Input::pointerPosition;
  Vec3 pos = gameObject()->position();
  // Pressed at x = 500 with the tool at 480, the offset is 20; a pointer at 530 then puts the tool
  // at 510.
  startPosX = p.x - pos.x;
  startPosY = p.y - pos.y;
  dragging = true;
  SelectTool();
  if (toolIndex != Preferences::GetInt(keys::kPrevTool, 0)) RemoveTool();
}

void UIElementDragger::SelectTool() {
  GameManager* gm = GameManager::instance.Get();
  Scratch* scratch = Scratch::instance.Get();
  const char* parent = nullptr;
  switch (selectToolType) {
    case Tooltype::Lipstick:
      if (gm) gm->PickLipsticks(toolIndex);
      parent = "Lipsticks";
      break;
    case Tooltype::Blushes:
      if (gm) gm->PickBlushes(toolIndex);
      parent = "Blushes";
      break;
    case Tooltype::Eyelashes:
      if (gm) gm->PickEyelashes(toolIndex);
      parent = "Eyelashes";
      break;
    case Tooltype::Eyebrows:
      if (gm) gm->PickBrows(toolIndex);
      parent = "Eyebrows";
      break;
    default: return;
  }
  if (scratch) {
    // Scratch stamps under the tip, not under the finger, and reads its position as screen
    // coordinates.
    if (gameObject()->childCount() > 0) scratch->targetPosition = gameObject()->GetChild(0);
    scratch->SelectParent(parent);
  }
}

// With true the item shows only where strokes have been stamped; with false it shows whole.
void UIElementDragger::SetItemMask(bool insideOnly) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const GameManager::ItemList* items = nullptr;
  switch (selectToolType) {
    case Tooltype::Lipstick: items = &gm->lipsticksArray; break;
    case Tooltype::Eyelashes: items = &gm->eyelashesArray; break;
    case Tooltype::Eyebrows: items = &gm->eyebrowsArray; break;
    default: return;  // blushes are never masked
  }
  if (toolIndex < 0 || toolIndex >= static_cast<int>(items->size())) return;
  if (GameObject* item = (*items)[toolIndex].Get())
    if (auto* r = item->GetComponent<SpriteRenderer>())
      r->maskInteraction = insideOnly ? MaskMode::VisibleInside : MaskMode::None;
}

void UIElementDragger::RemoveTool() { SetItemMask(true); }
void UIElementDragger::ApplyTool() { SetItemMask(false); }

void UIElementDragger::Update() {
  if (!dragging) return;
  Vec2 p = Input::pointerPosition;
  // Movement and glow come before the checks below, so the tool still follows the pointer when
  // there is no painter or camera.
  gameObject()->SetPosition({p.x - startPosX, p.y - startPosY, 0});
  ShowGlow(true);
  Scratch* scratch = Scratch::instance.Get();
  Camera* cam = Camera::main();
  if (!scratch || !cam || gameObject()->childCount() == 0) return;
  touchPosWorld = cam->ScreenToWorldPoint(gameObject()->GetChild(0)->position());
  RaycastHit2D hit = Physics2D::Raycast({touchPosWorld.x, touchPosWorld.y});
  // Off the face parts painting stops but the drag goes on, so it can resume when the tip returns.
  if (!hit) {
    scratch->canDraw = false;
    return;
  }
  GameObject* o = hit.collider->gameObject();
  // Both the tag and the kind in force must match: a lipstick over the eyebrows falls through to
  // the last branch and paints nothing.
  if (o->CompareTag("Lipstick") && scratch->lipstick) scratch->canDraw = true;
  else if (o->CompareTag("Eyebrows") && scratch->eyebrows) scratch->canDraw = true;
  else if (o->CompareTag("Eyelashes") && scratch->eyelashes) scratch->canDraw = true;
  else if (o->CompareTag("Blushes") && scratch->blushes) {
    // Adds 0.3 to the opacity per second of rubbing, so a fully transparent blush needs about 3.3
    // seconds to become opaque.
    if (auto* r = o->GetComponent<SpriteRenderer>()) r->color.a += Time::deltaTime * 0.3f;
  } else {
    scratch->canDraw = false;
  }
}

void UIElementDragger::OnPointerUpMan() {
  SetClipping(true);
  gameObject()->localPosition = originalPosition;
  dragging = false;
  ShowGlow(false);
  if (Scratch* scratch = Scratch::instance.Get()) {
    scratch->canDraw = false;
    // The strokes of all kinds can go because ApplyTool below removes the item's mask, and it no
    // longer needs them to be seen.
    scratch->DeleteAllChildrenUnconditionally();
  }
  ApplyTool();
  Preferences::SetInt(keys::kPrevTool, toolIndex);
}

}  // namespace game
