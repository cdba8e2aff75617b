#include "game/scenes/scene_builders.h"

#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/economy/popup_manager.h"
#include "game/economy/store_manager.h"
#include "game/promo/cross_promo.h"

namespace game {

void CreatePersistentManagers() {
  // Each area adds its manager here; each keeps the first copy and destroys later ones.
  AudioManager::Create();
  PopupManager::Create();
  StoreManager::Create();
  CrossPromo::Create();
  AdsInappManager::Create();
}

}  // namespace game
