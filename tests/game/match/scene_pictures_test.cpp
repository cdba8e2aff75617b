// The versus panel decodes the coming match's pictures ahead: the list read from the scene's
// file names what the built scene draws, the biggest picture (the stage) first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content.h"
#include "game/match/match_scene_data.h"
#include "match_fixture.h"

TEST(MatchScenePictures, NameWhatEachBuiltMatchSceneDraws) {
  for (const char* scene : {"City", "Indian", "Beach", "Party", "Casual", "TutorialParty"}) {
    SCOPED_TRACE(scene);
    const std::vector<std::string> ahead = game::MatchScenePictures(scene);
    ASSERT_FALSE(ahead.empty());
    game::SceneLoadError error;
    EXPECT_EQ(ahead.front(), game::LoadMatchScene(scene, error)->stage);
    const std::set<std::string> listed(ahead.begin(), ahead.end());
    EXPECT_EQ(listed.size(), ahead.size()) << "no repeats";
    for (const std::string& image : ahead) EXPECT_TRUE(std::filesystem::exists(engine::ContentPath(image))) << image;
    matchtest::MatchWorld match;
    match.Load(scene);
    for (const std::string& image : match.world.ScenePictures())
      if (!listed.contains(image)) ADD_FAILURE() << image;
  }
  EXPECT_TRUE(game::MatchScenePictures("Atlantis").empty());
}
