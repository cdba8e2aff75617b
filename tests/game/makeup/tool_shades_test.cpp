// Each makeup tool is drawn in its own item's shade: the lipstick's bullet, the blush on the
// brush and the pencil show the colour of the lips, cheeks and brows they apply, and no two
// tools of one list look alike. Checked on the drawn list of every match scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/render/sprite_renderer.h"
#include "game/frame_capture.h"
#include "game/match/match_fixture.h"

namespace {
using backend::Rgba;
using gametest::ColourDistance;

// The middle colour of an item's picture (channel medians over its opaque pixels).
Rgba ItemShade(const std::string& image) {
  auto pic = backend::LoadRgbaImage(engine::ContentPath(image).string());
  if (!pic) return {};
  std::vector<int> ch[3];
  for (const Rgba& p : pic->px)
    if (p.a >= 128) {
      ch[0].push_back(p.r);
      ch[1].push_back(p.g);
      ch[2].push_back(p.b);
    }
  if (ch[0].empty()) return {};
  for (auto& c : ch) std::nth_element(c.begin(), c.begin() + c.size() / 2, c.end());
  auto mid = [&](int k) { return static_cast<uint8_t>(ch[k][ch[k].size() / 2]); };
  return {mid(0), mid(1), mid(2), 255};
}

// Mean colour of the 3x3 pixels around (x, y).
Rgba Around(const backend::RgbaImage& img, float x, float y) {
  int r = 0, g = 0, b = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Rgba p = img.At(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
      r += p.r, g += p.g, b += p.b;
    }
  return {static_cast<uint8_t>(r / 9), static_cast<uint8_t>(g / 9), static_cast<uint8_t>(b / 9), 255};
}

TEST(ToolShades, EveryToolShowsItsOwnItemsShade) {
  nlohmann::json catalog;
  std::ifstream(engine::ContentPath("art/catalog.json")) >> catalog;
  struct Kind {
    const char* category;
    bool matchesItem;  // lashes are nearly black: their tools are told apart by the tube
  };
  const Kind kinds[] = {{"lipsticks", true}, {"blushes", true}, {"eyebrows", true}, {"eyelashes", false}};
  for (const char* scene : {"City", "Indian", "Beach", "Party", "Casual"}) {
    matchtest::MatchWorld w;
    w.Load(scene);
    game::GameManager& gm = w.gm();
    gm.GotoMakeup();
    for (const Kind& kind : kinds) {
      const std::string cat = kind.category;
      gm.GotoContent(w.Find("Canvas/makeupPanel/" + cat + "Content"));
      w.Frames(2);
      auto frame = gametest::CaptureFrame(w.world);
      if (!frame) GTEST_SKIP() << "no software renderer";
      const auto& shadeAt = catalog["tools"][cat]["shade"];
      const auto& items = gm.playerCharacter->Find(cat);
      engine::GameObject* list = w.Find("Canvas/makeupPanel/" + cat + "Content/" + cat + "ContentList/" + cat +
                                        "Tools");
      ASSERT_NE(list, nullptr) << scene << " " << cat;
      ASSERT_EQ(list->childCount(), items->childCount());
      std::vector<Rgba> tools, shades;
      for (int i = 0; i < list->childCount(); ++i) {
        const engine::Rect r = list->GetChild(i)->ScreenRect();
        const float k = r.w / catalog["tools"][cat]["size"][0].get<float>();  // drawn at the cell's width
        tools.push_back(
            Around(*frame, r.x + r.w / 2 + shadeAt[0].get<float>() * k, r.y + r.h / 2 + shadeAt[1].get<float>() * k));
        auto* sprite = items->GetChild(i)->GetComponent<engine::SpriteRenderer>();
        shades.push_back(ItemShade(sprite->sprite.image));
      }
      for (size_t i = 0; i < tools.size(); ++i) {
        for (size_t j = i + 1; j < tools.size(); ++j)
          EXPECT_GT(ColourDistance(tools[i], tools[j]), 30) << scene << " " << cat << " tools " << i << " and " << j;
        if (!kind.matchesItem) continue;
        size_t nearest = 0;
        for (size_t j = 1; j < shades.size(); ++j)
          if (ColourDistance(tools[i], shades[j]) < ColourDistance(tools[i], shades[nearest])) nearest = j;
        EXPECT_EQ(nearest, i) << scene << " " << cat << " tool " << i << " looks like item " << nearest;
        EXPECT_LT(ColourDistance(tools[i], shades[i]), 60) << scene << " " << cat << " tool " << i;
      }
    }
  }
}

}  // namespace
