// Point ray casts: the collider under the point, the last in tree order on top; disabled and
// inactive colliders are never hit, and one made, enabled or activated later is hit at once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/world.h"

using namespace engine;

namespace {
// A small scene with overlapping colliders. The box of under reaches from -2 to 2 on both axes,
// child is a circle of radius 1 around the same centre, and over covers x from 0.5 to 1.5 and y
// from -0.5 to 0.5. The last one, far, lies out of the way at (50, 50).
struct Colliders {
  World world;
  GameObject *under = nullptr, *over = nullptr, *child = nullptr, *far = nullptr;
  Colliders() {
    world.SetBuildList({{"S", [this] {
                           under = GameObject::Create("under");
                           under->AddComponent<BoxCollider2D>()->size = {4, 4};
                           child = GameObject::Create("child", under);  // after its parent in tree order
                           child->AddComponent<CircleCollider2D>()->radius = 1;
                           over = GameObject::Create("over");
                           over->localPosition = {1, 0, 0};
                           over->AddComponent<BoxCollider2D>()->size = {1, 1};
                           far = GameObject::Create("far");
                           far->localPosition = {50, 50, 0};
                           far->AddComponent<BoxCollider2D>();
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  // Turns a miss into nullptr, so that hits and misses can be compared alike.
  GameObject* Hit(Vec2 p) {
    RaycastHit2D hit = Physics2D::Raycast(p);
    return hit ? hit.collider->gameObject() : nullptr;
  }
};
}  // namespace

TEST(Raycast, FindsTheLastColliderInTreeOrderUnderThePoint) {
  Colliders s;
  EXPECT_EQ(s.Hit({1, 0}), s.over) << "a later root is above";
  EXPECT_EQ(s.Hit({-0.5f, 0}), s.child) << "a child is above its parent";
  // Near a corner of the box: inside its edge at 2, but about 2.5 from the centre and so outside
  // the circle.
  EXPECT_EQ(s.Hit({-1.8f, 1.8f}), s.under);
  EXPECT_EQ(s.Hit({10, 10}), nullptr);
  // x = 0.8 lies inside all three shapes, and the list runs from the topmost down.
  const auto all = Physics2D::OverlapPointAll({0.8f, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->gameObject(), s.over);
  EXPECT_EQ(all[1]->gameObject(), s.child);
  EXPECT_EQ(all[2]->gameObject(), s.under);
}

TEST(Raycast, FollowsCollidersAsTheyComeAndGo) {
  Colliders s;
  struct Change {
    const char* what;
    std::function<void()> apply;
    // A function and not a plain pointer, because late is still null when the table is built and
    // is set only by its own change.
    std::function<GameObject*()> expected;  // what a cast at (1, 0) hits afterwards
  };
  GameObject* late = nullptr;
  auto is = [](GameObject* o) { return [o] { return o; }; };
  // The changes add up: each starts from what the one before left, so their order matters.
  // Deactivating the parent gives no hit at all because over is still disabled and child is hidden
  // along with under.
  const Change changes[] = {
      {"the top one disabled", [&] { s.over->GetComponent<BoxCollider2D>()->SetEnabled(false); }, is(s.child)},
      {"a parent deactivated", [&] { s.under->SetActive(false); }, is(nullptr)},
      {"the top one enabled again", [&] { s.over->GetComponent<BoxCollider2D>()->SetEnabled(true); }, is(s.over)},
      {"a later one made",
       [&] {
         late = GameObject::Create("late");
         late->AddComponent<BoxCollider2D>();
         late->localPosition = {1, 0, 0};
       },
       [&] { return late; }},
      {"the later one destroyed", [&] { GameObject::Destroy(late); }, is(s.over)},
      {"the parent active again, moved to the end",
       [&] {
         s.under->SetActive(true);
         s.under->SetParent(s.far);
         // Set after SetParent, as it is relative to the new parent: (50, 50) plus (-49, -50) puts
         // under and its child at (1, 0). Being below far, they now come after over in tree order.
         s.under->localPosition = {-49, -50, 0};
       },
       is(s.child)},
  };
  for (const Change& c : changes) {
    c.apply();
    // Destroy takes effect only during a frame, so the cast must wait for one.
    s.world.Step(1.0 / 60, {});
    EXPECT_EQ(s.Hit({1, 0}), c.expected()) << c.what;
  }
}
