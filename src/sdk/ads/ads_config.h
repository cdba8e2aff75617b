#pragma once
// The advertising configuration file (content/config/ads.json): the ad identifiers and
// switches of the game's ad manager ("manager"), and how the desktop stand-ins of the three
// networks behave ("simulation"). A missing or broken file is logged in one line and gives
// the defaults: no identifiers (so nothing is served) and well-behaved networks.
//
//   { "manager":    { "admobBannerID": "...", ..., "usingBannerAd": true, ... },
//     "simulation": { "admob":    { "init": {...}, "units": { "*": {...}, "<unit id>": {...} } },
//                     "videoads": { ... }, "facebook": { ... } } }
//
// "init":  ok (bool), message (string), latency (s), twice, never (bool),
//          adapters (AdMob only: [{"name": "...", "ready": true}], in report order).
// units:   "*" holds the defaults of the network, other keys override per unit id; each has
//          latency, fill, error, showfail, showerror, reward ("on"/"off"/"unknown" or a bool),
//          duration, twice, twicegap, never, sync, late (see ad_simulator.h for meanings).
// Seconds (latency, duration, twicegap) lie from 0 to kMaxAdSeconds. A field of the wrong type
// or out of its range keeps its default (a unit's: the network's "*" value); the one log line
// names the first such field and its value.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// The longest latency, duration or gap the stand-ins take, in seconds (a day): what a script
// can wait for. Longer ones are refused, by the configuration reader as by the commands.
inline constexpr double kMaxAdSeconds = 24 * 60 * 60;

// How a watched rewarded ad ends: reward granted, skipped, or the network's third state.
enum class RewardMode { Granted, Skipped, Unknown };

// Behaviour of one ad unit (or placement) of a stand-in network.
struct UnitSettings {
  double latency = 0.5;  // seconds from a load request to its answer
  bool fill = true;      // false: loads fail with `error`
  std::string error = "No fill";
  bool showFail = false;  // true: shows fail with `showError`
  std::string showError = "Ad failed to show";
  RewardMode reward = RewardMode::Granted;
  double duration = 5;  // seconds a shown ad stays before closing itself (0: until closed)
  bool twice = false;   // every callback arrives twice...
  double twiceGap = 0;  // ...the copy this many seconds later (0: right after, same frame)
  bool never = false;   // no callback arrives (loads stay loading for ever)
  bool sync = false;    // failure callbacks arrive inside the requesting call
  bool late = false;    // callbacks still arrive after the ad object was destroyed
};

// A per-unit override: only the fields it names differ from the network's "*" settings.
struct UnitOverride {
  std::optional<double> latency, duration, twiceGap;
  std::optional<bool> fill, showFail, twice, never, sync, late;
  std::optional<std::string> error, showError;
  std::optional<RewardMode> reward;
  // Writes the fields this override names into `s`.
  void ApplyTo(UnitSettings& s) const;
  // Copies the fields this override names into `other` (a later command wins).
  void MergeInto(UnitOverride& other) const;
};

struct InitSettings {
  bool ok = true;
  std::string message;  // failure message (VideoAds) / shown in the inspector
  double latency = 0.2;
  bool twice = false;
  bool never = false;
  std::vector<std::pair<std::string, bool>> adapters{{"desktop", true}};  // AdMob only
};

struct NetworkSimSettings {
  InitSettings init;
  UnitSettings defaults;                      // the "*" unit
  std::map<std::string, UnitOverride> units;  // by unit id
  // The effective settings of `unitId`.
  UnitSettings For(const std::string& unitId) const;
};

struct SimSettings {
  NetworkSimSettings admob, videoAds, facebook;
};

// The ad manager's configured fields, named as the manager names them.
struct AdManagerSettings {
  std::string admobBannerID, admobBanner2ID, admobRewardedID, admobAppOpenAdID, admobAppOpenAd2ID;
  std::string admobInterstitialID1, admobInterstitialID2, admobInterstitialID3;
  std::string videoAdsGameId, videoAdsInterStitialId, videoAdsRewardedId;
  std::string facebookBannerID, facebookInterstitialID, facebookRewardedID;
  bool usingRewardedAd = false;
  bool usingBannerAd = true;
  bool isUsingAdaptiveBanner = false;
  int selectAdmobAdPosition = 0;   // 0 top .. 6 centre
  int FacebookBannerPosition = 0;  // 0 custom, 1 top, 2 bottom
  int FacebookBannerSize = 0;      // 0 banner 50, 1 banner 90, 2 rectangle 250
  std::string LoadingAd;           // content-relative picture paths
  std::string NoAdAvailable;
  // Field name -> unit id for every identifier field (lets commands name units by field).
  std::vector<std::pair<std::string, std::string>> UnitAliases() const;
};

// The manager's fields under the names the configuration file and the scripts give them, in
// the order the file is read.
struct AdManagerTextField {
  const char* name;
  std::string AdManagerSettings::*field;
  bool unitId;  // names an ad unit (not the game id or a picture)
};
struct AdManagerFlagField {
  const char* name;
  bool AdManagerSettings::*field;
};
struct AdManagerChoiceField {
  const char* name;
  int AdManagerSettings::*field;
  int max;  // choices run from 0 to max
};
std::span<const AdManagerTextField> AdManagerTextFields();
std::span<const AdManagerFlagField> AdManagerFlagFields();
std::span<const AdManagerChoiceField> AdManagerChoiceFields();

struct AdsConfig {
  AdManagerSettings manager;
  SimSettings simulation;
};

// Parses the file's text; `source` names it in the one log line written on problems.
AdsConfig ParseAdsConfig(std::string_view text, std::string_view source);
// Reads and parses a file; a missing or unreadable file is logged and gives the defaults.
AdsConfig LoadAdsConfig(const std::filesystem::path& path);

}  // namespace sdk
