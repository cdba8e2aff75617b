// The main camera follows cameras as they come and go: the one tagged "MainCamera" among
// several, else the first in the tree; none once they are all hidden, disabled or destroyed.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/world.h"

using namespace engine;

// The steps share one world and build on each other: each starts from the tags, visibility and
// enabled flags the earlier ones left, so moving or removing one changes what the later ones
// should expect.
TEST(MainCamera, FollowsCamerasAsTheyAreShownHiddenAndDestroyed) {
  World world;
  world.SetBuildList({{"Two", [] {
                         GameObject::Create("a")->AddComponent<Camera>();
                         GameObject::Create("b")->AddComponent<Camera>();
                       }}});
  world.LoadScene(0);
  world.Step(0.016, {});
  // Taken after the first step and used by the lambdas and the wanted values below; both pointers
  // belong to this load of the scene and must not be used after the second LoadScene.
  Camera* a = world.FindRoot("a")->GetComponent<Camera>();
  Camera* b = world.FindRoot("b")->GetComponent<Camera>();
  struct Step {
    const char* what;
    std::function<void()> change;
    Camera* want;
  };
  const Step steps[] = {
      {"two untagged: the first in the tree", [] {}, a},
      {"the second tagged", [&] { b->gameObject()->SetTag("MainCamera"); }, b},
      {"the tagged one disabled", [&] { b->SetEnabled(false); }, a},
      {"the first hidden: the only one left", [&] { a->gameObject()->SetActive(false); }, nullptr},
      {"the tagged one enabled again", [&] { b->SetEnabled(true); }, b},
      {"the first shown again, untagged", [&] { a->gameObject()->SetActive(true); }, b},
      {"the tagged one destroyed",
       [&] {
         GameObject::Destroy(b->gameObject());
         // The result is checked only after a further step, so nothing is pinned about what main()
         // returns between the Destroy call and that step.
         world.Step(0.016, {});
       },
       a},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(Camera::main(), s.want) << s.what;
  }
  // The reload runs the builder again, which makes new, untagged cameras, so the first in the tree
  // is wanted; it is looked up by name because `a` belongs to the earlier load.
  world.LoadScene(0);
  world.Step(0.016, {});
  EXPECT_EQ(Camera::main(), world.FindRoot("a")->GetComponent<Camera>()) << "a scene loaded again";
}

TEST(MainCamera, IsNoneInAWorldWithoutCamerasOrWhenTheOnlyOneGoes) {
  World first;
  first.SetBuildList({{"One", [] { GameObject::Create("cam")->AddComponent<Camera>(); }}});
  first.LoadScene(0);
  first.Step(0.016, {});
  {
    // While `second` exists main() answers for it, and it has no cameras; once the block ends, the
    // camera of `first` must be found again.
    World second;  // the world now running, beside the first
    EXPECT_EQ(Camera::main(), nullptr);
  }
  Camera* only = first.FindRoot("cam")->GetComponent<Camera>();
  EXPECT_EQ(Camera::main(), only);
  only->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "the only camera disabled";
  // Enabled again before being destroyed, so that the last null result comes from the destruction
  // and not from the disabling above.
  only->SetEnabled(true);
  GameObject::Destroy(only->gameObject());
  first.Step(0.016, {});
  EXPECT_EQ(Camera::main(), nullptr) << "the only camera destroyed";
}
