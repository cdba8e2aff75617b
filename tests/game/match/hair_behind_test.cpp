// Hair that falls behind the shoulders has a picture of what shows of it from behind the
// figure: drawn under the body (so a sleeveless dress shows hair behind its shoulders, a
// sleeve covers it), and shown and hidden with its item.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/art_catalog.h"
#include "match_fixture.h"

namespace {

// Where `image` comes in the next frame's draw list, or -1.
long Place(engine::World& world, const std::string& image) {
  const engine::DrawList list = world.BuildDrawList(false);
  auto it = std::find_if(list.cmds.begin(), list.cmds.end(),
                         [&](const engine::DrawCmd& c) { return c.image == image && c.color.a > 0; });
  return it == list.cmds.end() ? -1 : static_cast<long>(it - list.cmds.begin());
}

TEST(HairBehind, IsDrawnUnderTheBodyWithItsItemOnly) {
  matchtest::MatchWorld w;
  w.Load("City");
  w.Seconds(1);
  const game::ArtCatalog& art = game::ArtCatalog::Get();
  engine::GameObject* hair = w.gm().hair.Get();
  ASSERT_NE(hair, nullptr);
  int withBehind = -1, without = -1;
  for (int i = 0; i < hair->childCount(); ++i) {
    const bool has = art.BehindOf("art/items/city/hair/0" + std::to_string(i) + ".png") != nullptr;
    if (has && withBehind < 0) withBehind = i;
    if (!has && without < 0) without = i;
  }
  ASSERT_GE(withBehind, 0);
  ASSERT_GE(without, 0);
  const std::string item = "art/items/city/hair/0" + std::to_string(withBehind) + ".png";
  const std::string behind = art.BehindOf(item)->image;
  for (int j = 0; j < hair->childCount(); ++j) hair->GetChild(j)->SetActive(j == withBehind);
  const long under = Place(w.world, behind), body = Place(w.world, "art/rig/body.png");
  ASSERT_GE(under, 0);
  EXPECT_LT(under, body) << "under the body";
  EXPECT_GT(Place(w.world, item), body);
  for (int j = 0; j < hair->childCount(); ++j) hair->GetChild(j)->SetActive(j == without);
  EXPECT_EQ(Place(w.world, behind), -1) << "gone with its item";
}

}  // namespace
