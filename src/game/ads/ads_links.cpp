// Outbound links of the advertising manager: the privacy-policy page, the publisher's
// developer page and the game's store page. This section belongs to the links feature, which
// fills these in (with `selectStore` and the rating dialog); until then they do nothing.
#include "game/ads/ads_inapp_manager.h"

namespace game {

void AdsInappManager::PrivacyPolicy() {}
void AdsInappManager::MoreGames() {}
void AdsInappManager::RateUs() {}

}  // namespace game
