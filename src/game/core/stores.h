#pragma once
// The publisher accounts a build can be made for, and the outbound pages that belong to each:
// the privacy policy and the publisher's list of games. The addresses are configuration
// ("publisher.privacyPolicy.N" and "publisher.moreGames.N" in content/config/settings.json),
// as is the account of the build ("publisher.selectStore").
#include <array>
#include <string>

namespace platform {
class Settings;
}

namespace game {

enum class Stores {
  Brindlewick = 0,
  Lumivelle = 1,
  PastelLoom = 2,
  VelvetThimble = 3,
  Quillberry = 4,
  SatinHarbor = 5,
  MarigoldStitch = 6,
  BrindlewickApple = 7,
  RibbonComet = 8,
  DappleLane = 9,
};

inline constexpr int kStoreCount = 10;

struct PublisherPages {
  std::array<std::string, kStoreCount> privacyPolicy;
  std::array<std::string, kStoreCount> moreGames;

  // The tables from the settings; a missing entry is "" (nothing to open).
  static PublisherPages From(const platform::Settings& settings);
  // The entry of `store` in `table`; "" for a value outside 0..9 (tested as unsigned, so a
  // negative value is outside too).
  static std::string Pick(const std::array<std::string, kStoreCount>& table, Stores store);
};

// The account named by "publisher.selectStore" of the run's settings (0 when absent).
Stores ConfiguredStore();

// The game's own page in the Android app store: the store's https address, the details path
// and "?id=" followed by the application identifier (encoded; a package name stays as it is).
std::string GameStorePage(const platform::Settings& settings);

}  // namespace game
