#pragma once
// An orthographic camera: its object's position is the view centre, orthographicSize is half
// the view height in world units. Screen points are design pixels (540x960, y down).
#include "engine/component.h"
#include "engine/math_types.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float orthographicSize = 5;  // half the view's height, in world units
  void Reflect(FieldVisitor& v) override { v.Float("orthographicSize", orthographicSize); }
  // The first active camera on an object tagged "MainCamera", else the first active camera.
  static Camera* main();
  void OnEnable() override;  // counts it among the cameras on show
  void OnDisable() override;
  Vec3 WorldToScreenPoint(Vec3 world) const;   // z: world z minus camera z
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z: camera z plus screen z
  float PixelsPerUnit() const;                 // design pixels per world unit at the current size
};

}  // namespace engine
