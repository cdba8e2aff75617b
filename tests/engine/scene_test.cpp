// Scene loads complete at the start of the next frame; persistent roots survive them.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/random.h"
#include "engine/world.h"

using namespace engine;

namespace {
// Each entry is a letter for the event, the object's name and a space, in the order of the calls.
// Tests share this string, so it has to be cleared before use.
std::string events;
class Mark : public Component {
  ENGINE_COMPONENT(Mark)
 public:
  void Awake() override { events += "A" + gameObject()->name() + " "; }
  void Start() override { events += "S" + gameObject()->name() + " "; }
  void OnDestroy() override { events += "D" + gameObject()->name() + " "; }
};
}  // namespace

TEST(Scenes, LoadCompletesNextFrameInOrder) {
  World world;
  world.SetBuildList({{"One", [] { GameObject::Create("one")->AddComponent<Mark>(); }},
                      {"Two", [] { GameObject::Create("two")->AddComponent<Mark>(); }}});
  world.LoadScene("One");
  world.Step(0.016, {});
  // Drops the entries made while "One" was built, so that only the change to "Two" is compared
  // below.
  events.clear();
  EXPECT_TRUE(world.LoadScene("Two"));
  // LoadScene has accepted the request, but until the next Step the old scene stays active and
  // none of its objects is destroyed.
  EXPECT_EQ(world.ActiveSceneName(), "One");
  EXPECT_EQ(events, "");
  world.Step(0.016, {});
  EXPECT_EQ(world.ActiveSceneName(), "Two");
  EXPECT_EQ(world.ActiveSceneIndex(), 1);
  // "Done" is D for destroy followed by the name "one". The old scene is torn down completely
  // before the new one wakes and starts, all within one frame.
  EXPECT_EQ(events, "Done Atwo Stwo ");
  EXPECT_FALSE(world.LoadScene("Missing"));
  EXPECT_FALSE(world.LoadScene(7));
}

TEST(Scenes, PersistentRootsSurvive) {
  World world;
  auto build = [] {
    auto* keep = GameObject::Create("keep");
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("gone");
  };
  world.SetBuildList({{"One", build}, {"Two", [] {}}});
  world.LoadScene(0);
  world.Step(0.016, {});
  world.LoadScene(1);
  // The first Step built "One" and this one replaces it with the empty "Two", so whatever is found
  // now has outlived a scene load.
  world.Step(0.016, {});
  EXPECT_NE(world.FindRoot("keep"), nullptr);
  EXPECT_EQ(world.FindRoot("gone"), nullptr);
}

TEST(RandomDraws, InclusiveRangesReachBothEnds) {
  struct Case {
    int lo, hi;
  };
  // The last row has its ends the wrong way round, and the draw must then give the low end, 3,
  // each time.
  const Case cases[] = {{0, 1}, {32, 36}, {-5, 5}, {7, 7}, {3, 2}};
  for (auto& c : cases) {
    Random::Seed(1);
    bool lo = false, hi = false;
    // The widest range, -5 to 5, has 11 values, so 2000 draws all but surely reach both ends. The
    // fixed seed makes the outcome the same in each run.
    for (int i = 0; i < 2000; ++i) {
      int v = Random::RangeInclusive(c.lo, c.hi);
      if (c.hi >= c.lo) {
        ASSERT_GE(v, c.lo);
        ASSERT_LE(v, c.hi);
      } else {
        ASSERT_EQ(v, c.lo);
      }
      lo |= v == c.lo;
      // For the reversed range 3..2 the larger end is 3 itself, so a draw of 3 sets both flags and
      // the check after the loop holds there too.
      hi |= v == std::max(c.lo, c.hi);
    }
    EXPECT_TRUE(lo && hi) << c.lo << ".." << c.hi;
  }
}

TEST(RandomDraws, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(Random::RangeInclusive(0, 1000));
  // Seeding again must restart the sequence from its beginning, whatever was drawn before.
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) b.push_back(Random::RangeInclusive(0, 1000));
  EXPECT_EQ(a, b);
}
