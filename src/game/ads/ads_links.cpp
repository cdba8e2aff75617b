// Outbound links of the advertising manager: the privacy-policy page and the developer page of
// the build's publisher account, and the game's own store page. Addresses go only to the
// platform's URL opener, which opens https and store links and refuses anything else.
#include "game/ads/ads_inapp_manager.h"
#include "game/core/stores.h"
#include "platform/runtime_platform.h"
#include "platform/services.h"

namespace game {

void AdsInappManager::PrivacyPolicy() {
  const PublisherPages pages = PublisherPages::From(platform::Services::GetSettings());
  // An account outside the table opens "", which the opener refuses with one log line.
  platform::Services::GetUrlOpener().Open(PublisherPages::Pick(pages.privacyPolicy, selectStore));
}

void AdsInappManager::MoreGames() {
  const PublisherPages pages = PublisherPages::From(platform::Services::GetSettings());
  platform::Services::GetUrlOpener().Open(PublisherPages::Pick(pages.moreGames, selectStore));
}

void AdsInappManager::RateUs() {
  const platform::RuntimePlatform where = platform::CurrentRuntimePlatform();
  if (where == platform::RuntimePlatform::IPhonePlayer) return;
  if (where == platform::RuntimePlatform::Android)
    platform::Services::GetUrlOpener().Open(GameStorePage(platform::Services::GetSettings()));
}

}  // namespace game
