#pragma once
// A makeup tool in the makeup panel: pressing it puts its item on the character (through the
// match controller), dragging moves it with the pointer and paints where its tip (child 0)
// passes over the matching face collider, releasing it returns it to its place and shows the
// item whole. A blush gains opacity while the tip rests over the cheeks instead.
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui/button.h"

namespace game {

enum class Tooltype { Lipstick = 0, Blushes = 1, Eyelashes = 2, Eyebrows = 3 };

class UIElementDragger : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(UIElementDragger)
 public:
  Tooltype selectToolType = Tooltype::Lipstick;
  int toolIndex = 0;
  bool collision = false;  // kept for the scene; nothing reads it
  float startPosX = 0, startPosY = 0;
  // Shown at the tip while the tool is dragged, so the player sees the point that paints (it
  // rides above her finger); drawn under the tools. May be empty.
  engine::Ref<engine::GameObject> tipGlow;

  void Reflect(engine::FieldVisitor& v) override;
  void OnPointerDown(engine::Vec2) override { OnPointerDownMan(); }
  void OnPointerUp(engine::Vec2) override { OnPointerUpMan(); }
  void Update() override;                       // follows the pointer and tests the tip while dragging
  bool IsDragging() const { return dragging; }  // from press to release

  void OnPointerDownMan();
  void OnPointerUpMan();
  void SelectTool();
  void RemoveTool();  // the item shows only inside the stamped pieces
  void ApplyTool();   // the item shows whole

 private:
  void SetItemMask(bool insideOnly);
  void SetClipping(bool on);
  void ShowGlow(bool on);
  bool dragging = false;
  engine::Vec3 originalPosition;
  engine::Vec3 touchPosWorld;
};

}  // namespace game
