// Misusing the engine (a bad child index, keeping a child across loads, copying nothing, two
// worlds, no world) logs one line that says what to do instead and returns safely, in every
// build type.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log.h"
#include "engine/world.h"

using namespace engine;

// Every case is a single wrong call plus the words its log line must contain, so a new misuse is
// covered by adding one row to the table.
TEST(Misuse, EachMisuseLogsTheFixOnceAndReturnsSafely) {
  struct Case {
    const char* what;
    std::function<bool(GameObject* root, GameObject* child)> misuse;  // true when the result is safe
    const char* fix;
  };
  const Case cases[] = {
      {"GetChild past the end", [](GameObject*, GameObject* child) { return child->GetChild(2) == nullptr; },
       "GetChild(2) on 'child', which has 0 children: check childCount first"},
      {"GetChild below zero", [](GameObject* root, GameObject*) { return root->GetChild(-1) == nullptr; },
       "GetChild(-1) on 'root', which has 1 children"},
      {"DontDestroyOnLoad on a child",
       [](GameObject*, GameObject* child) {
         GameObject::DontDestroyOnLoad(child);
         return true;
       },
       "only root objects survive a scene load; call it on the root 'root'"},
      {"DontDestroyOnLoad on nothing",
       [](GameObject*, GameObject*) {
         GameObject::DontDestroyOnLoad(nullptr);
         return true;
       },
       "DontDestroyOnLoad(null): pass the root object to keep"},
      {"Instantiate of nothing", [](GameObject*, GameObject*) { return GameObject::Instantiate(nullptr) == nullptr; },
       "Instantiate(null): pass the template object to copy"},
  };
  // A new World for each case keeps a root or a pending scene load left by one misuse out of the
  // next case.
  for (const Case& c : cases) {
    World world;
    world.SetBuildList({{"One", [] { GameObject::Create("child", GameObject::Create("root")); }}, {"Two", [] {}}});
    world.LoadScene(0);
    // LoadScene takes effect in the next frame, so without this Step there would be no root for
    // Roots().front() to return.
    world.Step(1.0 / 60, {});
    GameObject* root = world.Roots().front().get();
    // The capture starts only after the scene is built, so the count of one below belongs to the
    // misuse alone.
    LogCapture log;
    EXPECT_TRUE(c.misuse(root, root->GetChild(0))) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    // rfind with start position 0 can only match at the very beginning, which makes this a prefix
    // test; the fix text below may stand anywhere in the line.
    EXPECT_EQ(log.Lines()[0].rfind("Engine misuse: ", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.fix), std::string::npos) << log.Lines()[0];
    world.LoadScene(1);
    world.Step(1.0 / 60, {});
    // Scene "Two" builds nothing, so a root found here could only be one that the misuse had
    // wrongly made persistent.
    EXPECT_TRUE(world.Roots().empty()) << c.what << ": nothing was kept";
  }
}

TEST(Misuse, ASecondWorldRunsUntilItGoesThenTheFirstRunsAgain) {
  World first;
  LogCapture log;
  {
    // The inner block ends the second World before the first does, which is what lets the checks
    // after it see World::Get() return to the first.
    World second;
    EXPECT_EQ(&World::Get(), &second);
    EXPECT_EQ(log.Count("Engine misuse: a second World was made while one runs"), 1);
  }
  EXPECT_EQ(&World::Get(), &first);
  GameObject* o = GameObject::Create("made after");
  // The new object must be the last root of the first World, which shows that Create follows
  // World::Get() and not the World made last.
  EXPECT_EQ(first.Roots().back().get(), o);
}

TEST(Misuse, WithoutAWorldObjectsGoToAStandInAndNothingCrashes) {
  LogCapture log;
  GameObject* o = GameObject::Create("lost");
  ASSERT_NE(o, nullptr);
  EXPECT_GE(log.Count("Engine misuse: no World runs: create an engine::World before making scene objects"), 1);
  World world;  // a real World afterwards starts empty
  EXPECT_TRUE(world.Roots().empty());
  EXPECT_EQ(&World::Get(), &world);
}
