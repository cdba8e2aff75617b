// A scene's pictures are named to the renderer in its first frame, so it can decode them
// before they are drawn: hidden ones (a list not opened yet) included, each once.
#include <gtest/gtest.h>

#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Records what the world asks of it.
class RecordingRenderer : public Renderer {
 public:
  // Both calls append to one string, so a test can check their order as well as their number.
  void Render(const DrawList&) override { log += "Render "; }
  bool Capture(const std::string&) override { return false; }
  // Reports no size for any picture, so the world has to step and list its pictures without
  // knowing their dimensions.
  std::optional<Vec2> ImageSize(const std::string&) override { return std::nullopt; }
  bool AddImageFromMemory(const std::string&, const std::vector<unsigned char>&) override { return false; }
  // Each call's list is stored separately, which keeps a call with an empty list distinct from no
  // call at all.
  void Prefetch(const std::vector<std::string>& images) override {
    log += "Prefetch ";
    prefetched.push_back(images);
  }
  std::string log;
  std::vector<std::vector<std::string>> prefetched;
};

// Names five pictures, four of them different: "art/stage.png" appears on the visible stage and
// again inside the hidden list, and the image called "plain" has none.
void BuildShop() {
  auto* stage = GameObject::Create("stage");
  stage->AddComponent<SpriteRenderer>()->sprite.image = "art/stage.png";
  auto* lips = GameObject::Create("lips", stage);
  lips->AddComponent<SpriteMask>()->sprite.image = "art/lips.png";
  // Sits on the same object as the mask and is added after it; the wanted order, lips before
  // sparkle, relies on that.
  lips->AddComponent<ParticleSystem>()->sprite.image = "art/sparkle.png";
  auto* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  GameObject::Create("title", canvas)->AddComponent<Text>()->text = "Shop";
  GameObject::Create("plain", canvas)->AddComponent<Image>();  // a colour, no picture
  auto* list = GameObject::Create("list", canvas);
  // Hidden before its children are added, so the pictures below it have never been on show when
  // the scene's first frame comes.
  list->SetActive(false);
  GameObject::Create("dress", list)->AddComponent<Image>()->sprite.image = "art/dress.png";
  GameObject::Create("again", list)->AddComponent<Image>()->sprite.image = "art/stage.png";
}

}  // namespace

TEST(ScenePictures, ListsEveryDrawnPictureOnceInTreeOrderHiddenOnesIncluded) {
  World world;
  world.SetBuildList({{"Shop", BuildShop}});
  world.LoadScene(0);
  world.Step(0.016, {});
  // "art/stage.png" keeps the place of its first use, and its repeat under the hidden list adds
  // nothing.
  const std::vector<std::string> want = {"art/stage.png", "art/lips.png", "art/sparkle.png", "art/dress.png"};
  EXPECT_EQ(world.ScenePictures(), want);
}

TEST(ScenePictures, TheRendererHearsThemOnceBeforeTheScenesFirstFrame) {
  World world;
  RecordingRenderer renderer;
  // Set before the scene is loaded, so the renderer is already there for the first frame.
  world.SetRenderer(&renderer);
  world.SetBuildList({{"Shop", BuildShop}, {"Empty", [] {}}});
  world.LoadScene(0);
  world.Step(0.016, {});
  world.Step(0.016, {});
  // Two steps give two renders but a single prefetch, and that comes ahead of the first render.
  EXPECT_EQ(renderer.log, "Prefetch Render Render ");
  ASSERT_EQ(renderer.prefetched.size(), 1u);
  EXPECT_EQ(renderer.prefetched[0].size(), 4u);
  // A scene without pictures still causes a prefetch call, with an empty list, so the count rises
  // to two.
  world.LoadScene(1);
  world.Step(0.016, {});
  ASSERT_EQ(renderer.prefetched.size(), 2u);
  EXPECT_TRUE(renderer.prefetched[1].empty());
}
