// Hats and headbands step back (fade away) while the camera is close on the face for making up,
// and come back whole for the dress-up framing and the result.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/match/match_fixture.h"

namespace {

TEST(CloseUpFade, HatsFadeInTheMakeupCloseUpAndReturnForTheWholeFigure) {
  matchtest::MatchWorld w;
  w.Load("Casual");  // its headbands include a beret
  game::GameManager& gm = w.gm();
  gm.PickHeadbands(4);
  engine::GameObject* beret = w.Find("playerCharacter/headbands")->GetChild(4);
  auto alpha = [&] { return beret->GetComponent<engine::SpriteRenderer>()->color.a; };
  w.Frames(2);
  EXPECT_FLOAT_EQ(alpha(), 1.f) << "dress-up framing";
  gm.GotoMakeup();
  w.Seconds(0.3);
  const float halfway = alpha();
  EXPECT_LT(halfway, 1.f) << "fading while the camera zooms in";
  w.Seconds(4);
  EXPECT_LT(alpha(), halfway);
  EXPECT_LT(alpha(), 1 / 255.f) << "the face framing shows no ghost of the hat";
  gm.GotoDressup();
  w.Seconds(5);
  EXPECT_GT(alpha(), 0.98f) << "back for the whole figure";
}

}  // namespace
