#pragma once
// A world for the menu tests: the real build list, where "Menu" and "TutorialMenu" are the
// real menu panels with the shared audio, popup and store managers (and, when asked, the
// advertising manager), and every match scene is an empty stand-in, so a test sees which
// scene the menu opened.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/ui_kit.h"
#include "game/economy/popup_manager.h"
#include "game/economy/store_manager.h"
#include "game/menu/main_menu_manager.h"
#include "game/menu/menu_scene_parts.h"
#include "game/scenes/scene_builders.h"

namespace menutest {

inline constexpr const char* kNames = "Ann\nBea\nCid\n";

class MenuWorld {
 public:
  // `names` becomes the menu's names list; `tweak` runs on the controller after the build.
  explicit MenuWorld(std::string names = kNames, std::function<void(game::MainMenuManager*)> tweak = {})
      : namesText(std::move(names)), tweakFn(std::move(tweak)) {
    engine::Random::Seed(7);
    std::vector<engine::SceneEntry> list = game::BuildList();
    for (auto& e : list) {
      if (e.name == "Menu") e.build = [this] { Build(false); };
      else if (e.name == "TutorialMenu") e.build = [this] { Build(true); };
      else if (e.name != "Quit") e.build = [] {};
    }
    world.SetBuildList(list);
  }

  // Loads `scene` and runs one frame (the menu starts in it).
  void Load(const std::string& scene) {
    world.LoadScene(scene);
    Frames(2);
  }
  void Frames(int n, std::vector<engine::InputEvent> input = {}) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60, k == 0 ? input : std::vector<engine::InputEvent>{});
  }
  // Runs frames until `seconds` of game time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames until `done` holds (at most `seconds`); false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    for (int k = 0; k < seconds * 60; ++k) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void Back() { Frames(1, {{engine::InputEvent::Kind::Back, {}, {}}}); }

  game::MainMenuManager* Menu() const { return game::MainMenuManager::Instance.Get(); }
  static int Sound(std::string game::AudioManager::*clip) {
    game::AudioManager* a = game::AudioManager::Current();
    return a ? engine::AudioLog::Count(a->*clip) : 0;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string("<none>"); }

  engine::World world;
  bool withAds = false;  // the menu scene also makes the advertising manager (networks installed by the test)

 private:
  void Build(bool tutorial) {
    game::AudioManager::Create();
    game::PopupManager::Create();
    game::StoreManager::Create();
    if (withAds) game::AdsInappManager::Create();
    engine::GameObject* canvas = game::ui::MakeCanvas("Canvas");
    auto* m = engine::GameObject::Create("MainMenuManager")->AddComponent<game::MainMenuManager>();
    m->namesText = namesText;
    game::menuscene::BuildMainPanel(canvas, m, tutorial);
    game::menuscene::BuildSelectModePanel(canvas, m);
    game::menuscene::BuildLoginPanel(canvas, m);
    game::menuscene::BuildMatchMakingPanel(canvas, m);
    game::menuscene::BuildVersusPanel(canvas, m);
    game::menuscene::BuildSmallPanels(canvas, m);
    if (tweakFn) tweakFn(m);
  }

  std::string namesText;
  std::function<void(game::MainMenuManager*)> tweakFn;
};

}  // namespace menutest
