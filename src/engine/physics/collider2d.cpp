/*
 * Tests world points against boxes and circles scaled with their object. OverlapPointAll keeps the
 * enabled colliders that contain the point and reverses their order, and Raycast takes the first.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 p = gameObject()->position();
  Vec3 s = gameObject()->lossyScale();
  // Half extents: size 2 at scale 3 reaches 3 units either side of the centre.
  float hw = size.x * s.x / 2, hh = size.y * s.y / 2;
  float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
  return w.x >= cx - hw && w.x <= cx + hw && w.y >= cy - hh && w.y <= cy + hh;
}

bool CircleCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 p = gameObject()->position();
  Vec3 s = gameObject()->lossyScale();
  // The larger scale keeps the circle round: radius 0.5 at scale (2, 3) becomes 1.5.
  float r = radius * std::max(s.x, s.y);
  float dx = w.x - (p.x + offset.x * s.x), dy = w.y - (p.y + offset.y * s.y);
  return dx * dx + dy * dy <= r * r;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 origin) {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : World::Get().FindAll<Collider2D>())
    if (c->enabled() && c->OverlapPoint(origin)) hits.push_back(c);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin) {
  auto hits = OverlapPointAll(origin);
  return hits.empty() ? RaycastHit2D{} : RaycastHit2D{hits.front()};
}

}  // namespace engine
