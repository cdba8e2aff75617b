/*
 * Waits in a coroutine started by Start, then lets a saved preference choose the next scene.
 */
#include "game/startup/splash_loading_manager.h"

#include "engine/content.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/core/content_parts.h"
#include "game/core/pref_keys.h"
#include "game/promo/cross_promo.h"

namespace game {

void SplashLoadingManager::Start() {
  CrossPromo::HideCrossPromotionIcon();
  StartCoroutine(LoadScene());
}

engine::Routine SplashLoadingManager::LoadScene() {
  co_await engine::WaitForSeconds(3);
  if (engine::ContentPartPending(kMenuContent))
    co_await engine::WaitUntil([] { return !engine::ContentPartPending(kMenuContent); });
  // Read only after both waits; any value other than 0 opens the normal menu, and 0 the first-run
  // one.
  if (engine::Preferences::GetInt(keys::kFirstTime) != 0) engine::World::Get().LoadScene("Menu");
  else engine::World::Get().LoadScene("TutorialMenu");
}

}  // namespace game
