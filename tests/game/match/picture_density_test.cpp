// The figures' pictures are made for large windows: in a 1080x1920 window (twice the design
// screen) no picture of the player, of an item she wears or of an opponent is drawn at more
// than 1.25 times its own pixel size, whether the camera frames the whole figure, the face
// for making up, or the result. Checked on the draw commands of every match scene, with every
// item of every category worn in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/backend.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/render/sprite.h"
#include "match_fixture.h"

using engine::GameObject;
using matchtest::MatchWorld;

namespace {

constexpr float kWindowScale = 2;  // frame pixels per design pixel in a 1080x1920 window
constexpr float kMostEnlarged = 1.25f;

bool FigurePicture(const std::string& image) {
  for (const char* folder : {"art/rig/", "art/items/", "art/opponents/"})
    if (image.rfind(folder, 0) == 0) return true;
  return false;
}

struct Worst {
  float enlarged = 0;
  std::string image;
};

// The most enlarged figure picture the world draws in its next frame.
Worst MostEnlarged(engine::World& world) {
  static std::map<std::string, engine::Vec2> sizes;
  Worst worst;
  for (const engine::DrawCmd& c : world.BuildDrawList().cmds) {
    if (c.kind != engine::DrawCmd::Kind::Image || c.isMask || c.color.a <= 0 || !FigurePicture(c.image)) continue;
    const bool onScreen = c.dst.x < engine::kScreenWidth && c.dst.x + std::fabs(c.dst.w) > 0 &&
                          c.dst.y < engine::kScreenHeight && c.dst.y + std::fabs(c.dst.h) > 0;
    if (!onScreen) continue;
    auto [it, fresh] = sizes.try_emplace(c.image);
    if (fresh) {
      EXPECT_TRUE(engine::ReadPngSize(engine::ContentPath(c.image).string(), it->second)) << c.image;
    }
    if (it->second.x <= 0 || it->second.y <= 0) continue;
    const float k = kWindowScale * std::max(std::fabs(c.dst.w) / it->second.x, std::fabs(c.dst.h) / it->second.y);
    if (k > worst.enlarged) worst = {k, c.image};
  }
  return worst;
}

// Wears every item of every category under the player's figure in turn (the others as they
// were) and checks each frame.
void EveryItemWorn(MatchWorld& w, const std::string& framing) {
  GameObject* figure = w.gm().playerCharacter.Get();
  ASSERT_NE(figure, nullptr);
  for (int c = 0; c < figure->childCount(); ++c) {
    GameObject* category = figure->GetChild(c);
    const int n = category->childCount();
    std::vector<bool> was;
    for (int i = 0; i < n; ++i) was.push_back(category->GetChild(i)->activeSelf());
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) category->GetChild(j)->SetActive(i == j);
      const Worst worst = MostEnlarged(w.world);
      EXPECT_LE(worst.enlarged, kMostEnlarged) << framing << ": " << worst.image;
    }
    for (int i = 0; i < n; ++i) category->GetChild(i)->SetActive(was[i]);
  }
}

TEST(PictureDensity, NoFigurePictureIsEnlargedBeyondAQuarterInALargeWindow) {
  for (const char* scene : {"City", "Indian", "Beach", "Party", "Casual"}) {
    SCOPED_TRACE(scene);
    MatchWorld w;
    w.Load(scene);
    game::GameManager& gm = w.gm();
    w.Seconds(3);  // the camera has settled on the whole figure
    EveryItemWorn(w, "dress-up");
    gm.GotoMakeup();
    w.Seconds(4);
    EveryItemWorn(w, "makeup close-up");
    gm.GotoDressup();
    w.Seconds(4);
    gm.CompleteGame();
    // every frame of the count, the reveal and the glides to the result
    for (int k = 0; k < 40 * 30 && !gm.ResultKnown(); ++k) {
      w.Frames(1, 1.0 / 30);
      const Worst worst = MostEnlarged(w.world);
      EXPECT_LE(worst.enlarged, kMostEnlarged) << "counting, frame " << k << ": " << worst.image;
    }
    ASSERT_TRUE(gm.ResultKnown());
    for (int k = 0; k < 6 * 30; ++k) {
      w.Frames(1, 1.0 / 30);
      const Worst worst = MostEnlarged(w.world);
      EXPECT_LE(worst.enlarged, kMostEnlarged) << "to the result, frame " << k << ": " << worst.image;
    }
    ASSERT_FALSE(gm.computerCharacters.empty());
    for (size_t i = 0; i < gm.computerCharacters.size(); ++i) {
      for (size_t j = 0; j < gm.computerCharacters.size(); ++j) gm.computerCharacters[j]->SetActive(i == j);
      const Worst worst = MostEnlarged(w.world);
      EXPECT_GT(worst.enlarged, 0) << "the result shows figures";
      EXPECT_LE(worst.enlarged, kMostEnlarged) << "result, opponent " << i << ": " << worst.image;
    }
  }
}

}  // namespace
