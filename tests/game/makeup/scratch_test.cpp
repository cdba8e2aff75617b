// The stroke painter: one piece per painting frame, filed by the kind in force; erasing.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"

using namespace engine;
using game::Scratch;

namespace {
struct PainterFixture {
  World world;
  Scratch* scratch = nullptr;
  GameObject* target = nullptr;
  PainterFixture() {
    world.SetBuildList({{"S", [this] {
                           GameObject* cam = GameObject::Create("Main Camera");
                           cam->SetTag("MainCamera");
                           cam->localPosition = {0, 0, -10};
                           cam->AddComponent<Camera>()->orthographicSize = 5;
                           GameObject* painter = GameObject::Create("Scratch");
                           scratch = painter->AddComponent<Scratch>();
                           GameObject* mask = GameObject::Create("Mask", painter);
                           mask->AddComponent<SpriteMask>();
                           mask->SetActive(false);
                           scratch->mask = mask;
                           scratch->lipstickParent = GameObject::Create("Lips", painter);
                           scratch->blushesParent = GameObject::Create("Blush", painter);
                           scratch->eyelashesParent = GameObject::Create("Lashes", painter);
                           scratch->eyebrowsParent = GameObject::Create("Brows", painter);
                           target = GameObject::Create("Tip");
                           target->localPosition = {270, 480, 0};  // screen centre
                           scratch->targetPosition = target;
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60, {});
  }
};
}  // namespace

TEST(Scratch, SelectParentSetsExactlyOneKind) {
  // Each case starts with eyebrows in force; unknown names leave it so.
  struct Case { const char* name; bool lip, blush, lash, brow; };
  const Case cases[] = {{"Lipsticks", 1, 0, 0, 0}, {"Blushes", 0, 1, 0, 0},
                        {"Eyelashes", 0, 0, 1, 0}, {"Eyebrows", 0, 0, 0, 1},
                        {"lipsticks", 0, 0, 0, 1}, {"", 0, 0, 0, 1}};
  PainterFixture f;
  for (auto& c : cases) {
    f.scratch->SelectParent("Eyebrows");
    f.scratch->SelectParent(c.name);
    EXPECT_EQ(f.scratch->lipstick, c.lip) << c.name;
    EXPECT_EQ(f.scratch->blushes, c.blush) << c.name;
    EXPECT_EQ(f.scratch->eyelashes, c.lash) << c.name;
    EXPECT_EQ(f.scratch->eyebrows, c.brow) << c.name;
  }
}

TEST(Scratch, StampsOnePiecePerPaintingFrameUnderTheTarget) {
  PainterFixture f;
  f.scratch->SelectParent("Lipsticks");
  f.scratch->canDraw = true;
  f.Frames(5);
  f.scratch->canDraw = false;
  f.Frames(3);
  GameObject* lips = f.scratch->lipstickParent.Get();
  ASSERT_EQ(lips->childCount(), 5);
  Vec3 p = lips->GetChild(0)->position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_TRUE(lips->GetChild(0)->activeSelf());
}

TEST(Scratch, PiecesWithoutAKindStayAtTheTopLevel) {
  PainterFixture f;
  f.scratch->canDraw = true;
  f.Frames(2);
  int top = 0;
  for (auto& r : f.world.Roots()) top += r->name() == "Mask";
  EXPECT_EQ(top, 2);
  f.scratch->DeleteAllChildrenUnconditionally();
  f.Frames(1);
  top = 0;
  for (auto& r : f.world.Roots()) top += r->name() == "Mask";
  EXPECT_GE(top, 2);
}

TEST(Scratch, ErasingTheKindInForceLeavesTheOthers) {
  PainterFixture f;
  f.scratch->SelectParent("Lipsticks");
  f.scratch->canDraw = true;
  f.Frames(3);
  f.scratch->SelectParent("Eyebrows");
  f.Frames(2);
  f.scratch->canDraw = false;
  f.scratch->DeleteAllChildren();
  f.Frames(1);
  EXPECT_EQ(f.scratch->eyebrowsParent->childCount(), 0);
  EXPECT_EQ(f.scratch->lipstickParent->childCount(), 3);
  f.scratch->DeleteAllChildrenUnconditionally();
  f.scratch->DeleteAllChildrenUnconditionally();  // twice, and on empty containers: harmless
  f.Frames(1);
  EXPECT_EQ(f.scratch->lipstickParent->childCount(), 0);
}

TEST(Scratch, ANewScenesPainterTakesTheSlot) {
  World world;
  auto build = [] { GameObject::Create("Scratch")->AddComponent<Scratch>(); };
  world.SetBuildList({{"A", build}, {"B", build}});
  world.LoadScene(0);
  world.Step(1.0 / 60, {});
  Scratch* first = Scratch::instance.Get();
  ASSERT_NE(first, nullptr);
  world.LoadScene(1);
  world.Step(1.0 / 60, {});
  ASSERT_NE(Scratch::instance.Get(), nullptr);
  EXPECT_EQ(Scratch::instance->gameObject()->parent(), nullptr);
}
