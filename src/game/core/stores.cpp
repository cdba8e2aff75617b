/*
 * Reads the publisher account and its outbound pages from the settings. From fills both tables,
 * ConfiguredStore gives the account, and Pick joins the two by using the account as the index.
 */
#include "game/core/stores.h"

#include "platform/runtime_platform.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/url_query.h"

namespace game {

PublisherPages PublisherPages::From(const platform::Settings& settings) {
  PublisherPages pages;
  for (int i = 0; i < kStoreCount; ++i) {
    pages.privacyPolicy[i] = settings.Get("publisher.privacyPolicy." + std::to_string(i));
    pages.moreGames[i] = settings.Get("publisher.moreGames." + std::to_string(i));
  }
  return pages;
}

std::string PublisherPages::Pick(const std::array<std::string, kStoreCount>& table, Stores store) {
  const auto index = static_cast<unsigned>(static_cast<int>(store));
  // As unsigned, -1 becomes a huge number, so one comparison rejects both ends.
  return index < static_cast<unsigned>(kStoreCount) ? table[index] : std::string();
}

Stores ConfiguredStore() {
  // The cast checks no range: a setting of 12 gives a Stores value without a name, which Pick
  // answers with "".
  return static_cast<Stores>(platform::Services::GetSettings().GetInt("publisher.selectStore", 0));
}

std::string GameStorePage(const platform::Settings& settings) {
  const std::string base = settings.Get("store.androidWeb", "https://play.google.com") +
                           settings.Get("store.androidDetailsPath", "/store/apps/details");
  return platform::BuildQueryUrl(base, {{"id", platform::ApplicationIdentifierFrom(settings)}});
}

}  // namespace game
