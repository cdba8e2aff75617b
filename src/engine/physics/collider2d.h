#pragma once
// 2D colliders (box and circle, centred on their object plus an offset) and point ray casts
// against them. Tags live on the collider's object. The colliders on show (active and enabled)
// are kept in a list as they come and go, so a ray cast never walks the scene.
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset;  // from the object's position, in world units scaled with the object
  // True when the world point lies inside (the object's scale applied).
  virtual bool OverlapPoint(Vec2 world) const = 0;
  void OnEnable() override;  // joins the colliders on show
  void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};  // world units before the object's scale
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;  // world units before the object's scale
  bool OverlapPoint(Vec2 world) const override;
};

// What a ray cast found: the collider, or null (reads false).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
  // The collider under a world point (the last one in tree order wins), or an empty hit.
  static RaycastHit2D Raycast(Vec2 origin);
  // Every collider under the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 origin);
};

}  // namespace engine
