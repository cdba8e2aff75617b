// The makeup close-up shows the stage from its own picture, made for that framing: while the
// camera frames the whole figure only the stage is drawn; once it has closed in on the face the
// close-up picture covers all it sees and the stage under it is left out; on the way back both
// show until the whole figure is framed again.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/art_catalog.h"
#include "match_fixture.h"

namespace {

bool Draws(engine::World& world, const std::string& image) {
  const engine::DrawList list = world.BuildDrawList(false);
  return std::any_of(list.cmds.begin(), list.cmds.end(),
                     [&](const engine::DrawCmd& c) { return c.image == image && c.color.a > 0; });
}

TEST(CloseUpBackdrop, TheCloseUpPictureStandsInForTheStageOnlyWhileTheCameraIsCloseOnTheFace) {
  for (const char* scene : {"City", "Beach"}) {
    SCOPED_TRACE(scene);
    matchtest::MatchWorld w;
    w.Load(scene);
    w.Seconds(3);
    const std::string stage = "art/stages/" + std::string(scene == std::string("City") ? "city" : "beach") + ".png";
    const game::ArtPlacement* closeUp = game::ArtCatalog::Get().CloseUpOf(stage);
    ASSERT_NE(closeUp, nullptr);
    EXPECT_TRUE(Draws(w.world, stage));
    EXPECT_FALSE(Draws(w.world, closeUp->image)) << "the whole figure";
    w.gm().GotoMakeup();
    w.Seconds(0.3);
    EXPECT_TRUE(Draws(w.world, stage) && Draws(w.world, closeUp->image)) << "closing in";
    w.Seconds(3);
    EXPECT_FALSE(Draws(w.world, stage)) << "the close-up";
    EXPECT_TRUE(Draws(w.world, closeUp->image)) << "the close-up";
    w.gm().GotoDressup();
    w.Seconds(1);
    EXPECT_TRUE(Draws(w.world, stage) && Draws(w.world, closeUp->image)) << "on the way back";
    w.Seconds(6);
    EXPECT_TRUE(Draws(w.world, stage));
    EXPECT_FALSE(Draws(w.world, closeUp->image)) << "the whole figure again";
  }
}

}  // namespace
