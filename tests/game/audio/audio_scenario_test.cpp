// The audio manager in the running game: one copy made at start-up that lives through every
// scene load, with the music started once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
int Count(const nlohmann::json& objects, const std::string& path) {
  return static_cast<int>(std::count(objects.begin(), objects.end(), path));
}
}  // namespace

TEST(AudioScenario, OneManagerSurvivesSceneLoadsAndTheMusicStartsOnce) {
  TempDir dir;
  auto r = RunScenario(R"(
pref-set FirstTime int 1
pref-set PlayerName string Mia
wait-scene Menu 10
load City
wait-scene City 5
load Beach
wait-scene Beach 5
load Menu
wait-scene Menu 5
frames 3
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto& objects = r.dump["objects"];
  EXPECT_EQ(Count(objects, "AudioManager"), 1) << objects.dump();
  EXPECT_EQ(Count(objects, "AudioManager/musicSource"), 1);
  EXPECT_EQ(r.dump["sounds"]["sound/music_loop.wav"], 1) << r.dump["sounds"].dump();
  EXPECT_EQ(r.dump["fields"]["AudioManager"]["popUp"], "sound/popup.wav");
}
