// The persistent managers (audio, popup, store, cross-promotion, ads): every scene of the
// build list makes them, and the first copy of each is the one that lives through every scene
// load, in a world stepped here and in the running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/economy/popup_manager.h"
#include "game/economy/store_manager.h"
#include "game/promo/cross_promo.h"
#include "game/scenes/scene_builders.h"
#include "support/scenario.h"

namespace {
using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

// One row serves both tests: the functions look into a world stepped in this process, while the
// name finds the same manager in the dump of a separate game run.
struct Manager {
  const char* name;  // also its object's name in the dump
  // Looked up anew at each call, so a change of the current copy between scene loads is noticed.
  std::function<engine::Component*()> current;
  std::function<size_t(engine::World&)> copies;
};

template <class T>
size_t Copies(engine::World& world) {
  return world.FindAll<T>(true).size();
}

// The list is built on the first call and keeps its order, which lets the first test match
// managers to saved pointers by index.
const std::vector<Manager>& Managers() {
  static const std::vector<Manager> managers = {
      {"AudioManager", [] { return game::AudioManager::Current(); }, Copies<game::AudioManager>},
      {"PopupManager", [] { return game::PopupManager::Current(); }, Copies<game::PopupManager>},
      {"StoreManager", [] { return game::StoreManager::Current(); }, Copies<game::StoreManager>},
      {"CrossPromo", [] { return game::CrossPromo::i.Get(); }, Copies<game::CrossPromo>},
      {"AdsInappManager", [] { return game::AdsInappManager::instance.Get(); }, Copies<game::AdsInappManager>},
  };
  return managers;
}

TEST(PersistentManagers, TheFirstCopyOfEachLivesThroughSceneLoads) {
  engine::World world;
  world.SetBuildList(game::BuildList());
  // Steps two frames after each load, so the checks see the world once the new scene has run and
  // not straight after LoadScene.
  auto load = [&](const char* scene) {
    world.LoadScene(scene);
    for (int k = 0; k < 2; ++k) world.Step(1.0 / 60, {});
  };
  load("Menu");
  // These pointers are only compared, never followed, so the check holds up even if a manager has
  // been destroyed.
  std::vector<engine::Component*> first;
  for (const Manager& m : Managers()) {
    first.push_back(m.current());
    // Without this check, a manager that never existed would pass the later comparison as null
    // equal to null.
    ASSERT_NE(first.back(), nullptr) << m.name;
  }
  // Menu comes round a second time, which also covers a scene that has already made its managers
  // once.
  for (const char* scene : {"City", "Menu", "Beach"}) {
    load(scene);
    for (size_t k = 0; k < Managers().size(); ++k) {
      const Manager& m = Managers()[k];
      // Both checks are needed: a new copy replacing the old one still counts as 1 but changes the
      // pointer, while a leftover duplicate keeps the pointer but makes the count 2.
      EXPECT_EQ(m.current(), first[k]) << m.name << " in " << scene;
      EXPECT_EQ(m.copies(world), 1u) << m.name << " in " << scene;
    }
  }
}

// Matches whole paths, so "AudioManager/musicSource" does not add to the count for "AudioManager".
int Count(const nlohmann::json& objects, const std::string& path) {
  return static_cast<int>(std::count(objects.begin(), objects.end(), path));
}

TEST(PersistentManagers, TheRunningGameHoldsOneOfEachAfterSceneLoadsAndStartsTheMusicOnce) {
  TempDir dir;
  auto r = RunScenario(std::string(kPastFirstRun) + R"(pref-set PlayerName string Mia
pref-set TotalCash int 730
wait-scene Menu 10
frames 2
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
  for (const Manager& m : Managers()) EXPECT_EQ(Count(objects, m.name), 1) << m.name << ": " << objects.dump();
  EXPECT_EQ(Count(objects, "AudioManager/musicSource"), 1);
  // The script passes through Menu, City, Beach and Menu again, so a count of 1 means no later
  // scene load started the music afresh.
  EXPECT_EQ(r.dump["sounds"]["sound/music_loop.wav"], 1) << r.dump["sounds"].dump();
  EXPECT_EQ(r.dump["fields"]["AudioManager"]["popUp"], "sound/popup.wav");
}

}  // namespace
