/*
 * Pairs each scene name with the function that builds it; a scene's index is its position in the
 * returned list.
 */
#include "game/scenes/scene_builders.h"

namespace game {

std::vector<engine::SceneEntry> BuildList() {
  // Insert nothing above Quit: one extra entry there would move it from 9 to 10. The lambdas
  // supply an argument, so both menus share BuildMenuScene.
  return {
      {kLaunchScene, BuildLaunchScene},                // 0
      {"SplashLoading", BuildSplashLoadingScene},      // 1
      {"Menu", [] { BuildMenuScene(false); }},         // 2
      {"TutorialMenu", [] { BuildMenuScene(true); }},  // 3
      {"City", [] { BuildMatchScene("City"); }},       // 4
      {"Indian", [] { BuildMatchScene("Indian"); }},   // 5
      {"Beach", [] { BuildMatchScene("Beach"); }},     // 6
      {"Party", [] { BuildMatchScene("Party"); }},     // 7
      {"Casual", [] { BuildMatchScene("Casual"); }},   // 8
      {"Quit", BuildQuitScene},                        // 9: the quit scene's fixed index
      {"TutorialParty", BuildTutorialPartyScene},      // 10
      {"BundleLoader", BuildBundleLoaderScene},        // 11
  };
}

}  // namespace game
