#include <functional>
#include <utility>

#include "game/core/quit_scene.h"
#include "game/scenes/scene_builders.h"

namespace game {
namespace {
// Every scene but the quit scene starts by making the persistent managers, so any scene can
// be opened directly by tools and tests.
engine::SceneEntry WithManagers(const char* name, std::function<void()> build) {
  return {name, [build = std::move(build)] {
            CreatePersistentManagers();
            build();
          }};
}
}  // namespace

std::vector<engine::SceneEntry> BuildList() {
  std::vector<engine::SceneEntry> list = {
      WithManagers(kLaunchScene, BuildLaunchScene),
      WithManagers("SplashLoading", BuildSplashLoadingScene),
      WithManagers("Menu", [] { BuildMenuScene(false); }),
      WithManagers("TutorialMenu", [] { BuildMenuScene(true); }),
      WithManagers("City", [] { BuildMatchScene("City"); }),
      WithManagers("Indian", [] { BuildMatchScene("Indian"); }),
      WithManagers("Beach", [] { BuildMatchScene("Beach"); }),
      WithManagers("Party", [] { BuildMatchScene("Party"); }),
      WithManagers("Casual", [] { BuildMatchScene("Casual"); }),
      WithManagers("TutorialParty", BuildTutorialPartyScene),
      WithManagers("BundleLoader", BuildBundleLoaderScene),
  };
  list.insert(list.begin() + kQuitSceneIndex, {"Quit", BuildQuitScene});
  return list;
}

}  // namespace game
