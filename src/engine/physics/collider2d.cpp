#include "engine/physics/collider2d.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {
namespace {
// Colliders that are active and enabled, with the World they were enabled in.
std::vector<std::pair<Collider2D*, World*>>& OnShow() {
  static std::vector<std::pair<Collider2D*, World*>> colliders;
  return colliders;
}

// Where a component comes in tree order (as World::FindAll walks): the places of its object
// and the object's parents among their siblings from the root down, then its own place.
std::vector<int> TreeKey(const Component* c) {
  std::vector<int> key;
  const GameObject* o = c->gameObject();
  const auto& own = o->Components();
  for (size_t i = 0; i < own.size(); ++i)
    if (own[i].get() == c) key.push_back(static_cast<int>(i));
  key.push_back(-1);  // an object's components come before its children
  for (; o; o = o->parent()) {
    const auto& siblings = o->parent() ? o->parent()->Children() : World::Get().Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == o) key.push_back(static_cast<int>(i));
  }
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

void Collider2D::OnEnable() { OnShow().emplace_back(this, &World::Get()); }

void Collider2D::OnDisable() {
  std::erase_if(OnShow(), [this](const auto& entry) { return entry.first == this; });
}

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
  std::vector<std::pair<std::vector<int>, Collider2D*>> hits;
  const World* world = &World::Get();
  for (const auto& [c, in] : OnShow())
    if (in == world && c->OverlapPoint(origin)) hits.emplace_back(std::vector<int>{}, c);
  if (hits.size() > 1) {
    for (auto& h : hits) h.first = TreeKey(h.second);
    // Topmost first: the last in tree order.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  std::vector<Collider2D*> out;
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin) {
  auto hits = OverlapPointAll(origin);
  return hits.empty() ? RaycastHit2D{} : RaycastHit2D{hits.front()};
}

}  // namespace engine
