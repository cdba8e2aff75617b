/*
 * Turns the JSON ads configuration into an AdsConfig and defines how a unit's overrides are
 * layered over its network's defaults. LoadAdsConfig reads the file's text and hands it to
 * ParseAdsConfig, which starts from a default config and fills it section by section. The readers
 * store only values that pass their checks and note the rest in one shared Problems list, so a bad
 * setting does not cost the good ones. The manager's fields are read through tables of member
 * pointers, and the text table also supplies the names by which commands can address units.
 * ApplyTo and MergeInto serve the text commands as well as the parser.
 */
#include "sdk/ads/ads_config.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace sdk {
namespace {

using nlohmann::json;

// Collects what was wrong with the file so that it is reported in a single log line.
struct Problems {
  // Kept in the order found, because the log line quotes only the first one and counts the others.
  std::vector<std::string> items;
  void Add(std::string what) { items.push_back(std::move(what)); }
};

// The unnamed pointer carries no data; its type alone picks the overload, so Read and ReadOpt work
// for just these three types. is_number also accepts whole numbers, so a latency written as 2 is
// read as 2.0.
bool TypeMatches(const json& v, const bool*) { return v.is_boolean(); }
bool TypeMatches(const json& v, const double*) { return v.is_number(); }
bool TypeMatches(const json& v, const std::string*) { return v.is_string(); }

// Reads obj[key] into out when present and of the right type; a wrong type is a problem and
// keeps the default.
template <typename T>
void Read(const json& obj, const char* key, T& out, const std::string& where, Problems& p) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // This check must come before get, which throws on a mismatched type. A null value is present,
  // so it is reported as a wrong type and not treated as absent.
  if (!TypeMatches(*it, static_cast<const T*>(nullptr))) {
    p.Add(where + "." + key + " has the wrong type");
    return;
  }
  out = it->get<T>();
}

// Unlike std::to_string, %.15g adds no trailing zeros: 86400 is shown as "86400", not
// "86400.000000".
std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// Read reports a wrong type but leaves `v` at its empty value. The second type check keeps that
// value out of `out`, which would otherwise look as if the file had set it.
template <typename T>
void ReadOpt(const json& obj, const char* key, std::optional<T>& out, const std::string& where, Problems& p) {
  if (!obj.contains(key)) return;
  T v{};
  Read(obj, key, v, where, p);
  if (TypeMatches(obj.at(key), static_cast<const T*>(nullptr))) out = v;
}

// Reads seconds into `out` when present, a number and from 0 to kMaxAdSeconds; otherwise a
// problem, and `out` keeps what it held.
void ReadSeconds(const json& obj, const char* key, std::optional<double>& out, const std::string& where, Problems& p) {
  std::optional<double> v;
  ReadOpt(obj, key, v, where, p);
  // Empty here means absent or of the wrong type, and ReadOpt has already reported the latter, so
  // nothing is added twice.
  if (!v) return;
  if (*v >= 0 && *v <= kMaxAdSeconds) {
    out = v;
    return;
  }
  p.Add(where + "." + key + " must be 0 to " + Shown(kMaxAdSeconds) + " seconds (it is " + Shown(*v) + ")");
}

// Reads a numbered choice from 0 to `max` into `out`; anything else is a problem and keeps it.
void ReadChoice(const json& obj, const char* key, int max, int& out, const std::string& where, Problems& p) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // A number written with a fraction, even 2.0, is not an integer to the JSON library and is
  // refused.
  if (!it->is_number_integer()) {
    p.Add(where + "." + key + " has the wrong type");
    return;
  }
  // Why: compared as the 64-bit number the file holds, so 4294967297 is not read as 1.
  const bool inRange = it->is_number_unsigned() ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                                : it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= max;
  if (!inRange) {
    p.Add(where + "." + key + " must be 0 to " + std::to_string(max) + " (it is " + it->dump() + ")");
    return;
  }
  // The value is now known to lie from 0 to `max`, so narrowing it to int loses nothing.
  out = it->get<int>();
}

// Takes a JSON boolean or the words the reward command uses, so true and "on" both mean Granted.
// An absent key and a bad value both return nullopt, but only the bad value is recorded as a
// problem.
std::optional<RewardMode> ReadReward(const json& obj, const std::string& where, Problems& p) {
  auto it = obj.find("reward");
  if (it == obj.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>() ? RewardMode::Granted : RewardMode::Skipped;
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    if (s == "on") return RewardMode::Granted;
    if (s == "off") return RewardMode::Skipped;
    if (s == "unknown") return RewardMode::Unknown;
  }
  p.Add(where + ".reward must be on, off or unknown");
  return std::nullopt;
}

UnitOverride ReadUnit(const json& u, const std::string& where, Problems& p) {
  UnitOverride o;
  if (!u.is_object()) {
    p.Add(where + " is not an object");
    return o;
  }
  static const char* const known[] = {"latency",  "fill",  "error",    "showfail", "showerror", "reward",
                                      "duration", "twice", "twicegap", "never",    "sync",      "late"};
  // An unknown key is reported and the remaining settings are still read. A setting added below
  // must also be added to `known`, or it would be read and reported as unknown at the same time.
  for (auto it = u.begin(); it != u.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) p.Add(where + "." + it.key() + " is not a unit setting");
  }
  ReadSeconds(u, "latency", o.latency, where, p);
  ReadOpt(u, "fill", o.fill, where, p);
  ReadOpt(u, "error", o.error, where, p);
  ReadOpt(u, "showfail", o.showFail, where, p);
  ReadOpt(u, "showerror", o.showError, where, p);
  o.reward = ReadReward(u, where, p);
  ReadSeconds(u, "duration", o.duration, where, p);
  ReadOpt(u, "twice", o.twice, where, p);
  ReadSeconds(u, "twicegap", o.twiceGap, where, p);
  ReadOpt(u, "never", o.never, where, p);
  ReadOpt(u, "sync", o.sync, where, p);
  ReadOpt(u, "late", o.late, where, p);
  return o;
}

void ReadInit(const json& j, InitSettings& init, const std::string& where, Problems& p) {
  if (!j.is_object()) {
    p.Add(where + " is not an object");
    return;
  }
  Read(j, "ok", init.ok, where, p);
  Read(j, "message", init.message, where, p);
  std::optional<double> latency;
  ReadSeconds(j, "latency", latency, where, p);
  // A latency that is absent or was refused leaves the one already in `init`.
  init.latency = latency.value_or(init.latency);
  Read(j, "twice", init.twice, where, p);
  Read(j, "never", init.never, where, p);
  auto it = j.find("adapters");
  if (it == j.end()) return;
  if (!it->is_array()) {
    p.Add(where + ".adapters is not a list");
    return;
  }
  // The file's list replaces the default adapters instead of adding to them, and an empty list
  // leaves none. Clearing only after the array check keeps the defaults when the value is not a
  // list.
  init.adapters.clear();
  for (const json& a : *it) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      p.Add(where + ".adapters has an entry without a name");
      continue;
    }
    // An adapter counts as ready unless the file says false; a value of the wrong type is reported
    // and leaves it ready.
    bool ready = true;
    Read(a, "ready", ready, where + ".adapters", p);
    init.adapters.emplace_back(a["name"].get<std::string>(), ready);
  }
}

void ReadNetwork(const json& root, const char* key, NetworkSimSettings& net, Problems& p) {
  auto it = root.find(key);
  if (it == root.end()) return;
  const std::string where = std::string("simulation.") + key;
  if (!it->is_object()) {
    p.Add(where + " is not an object");
    return;
  }
  if (it->contains("init")) ReadInit((*it)["init"], net.init, where + ".init", p);
  auto units = it->find("units");
  if (units == it->end()) return;
  if (!units->is_object()) {
    p.Add(where + ".units is not an object");
    return;
  }
  for (auto u = units->begin(); u != units->end(); ++u) {
    UnitOverride o = ReadUnit(u.value(), where + ".units." + u.key(), p);
    // "*" changes only the defaults here and does not overwrite named units, unlike the "*" of a
    // command. With latency 2 under "*" and 0.5 under u1, For() gives u1 0.5 and units without a
    // latency of their own 2, whichever entry is read first.
    if (u.key() == "*") {
      o.ApplyTo(net.defaults);
    } else {
      o.MergeInto(net.units[u.key()]);
    }
  }
}

void ReadManager(const json& root, AdManagerSettings& m, Problems& p) {
  auto it = root.find("manager");
  if (it == root.end()) return;
  if (!it->is_object()) {
    p.Add("manager is not an object");
    return;
  }
  const json& j = *it;
  const std::string w = "manager";
  // Each table entry gives the JSON key and the member to write, so a field added to a table is
  // read here without further code.
  for (const auto& f : AdManagerTextFields()) Read(j, f.name, m.*f.field, w, p);
  for (const auto& f : AdManagerFlagFields()) Read(j, f.name, m.*f.field, w, p);
  for (const auto& f : AdManagerChoiceFields()) ReadChoice(j, f.name, f.max, m.*f.field, w, p);
}

}  // namespace

// Each test asks whether the optional is set, not what it holds, so a fill of false or an empty
// error text is applied too.
void UnitOverride::ApplyTo(UnitSettings& s) const {
  if (latency) s.latency = *latency;
  if (fill) s.fill = *fill;
  if (error) s.error = *error;
  if (showFail) s.showFail = *showFail;
  if (showError) s.showError = *showError;
  if (reward) s.reward = *reward;
  if (duration) s.duration = *duration;
  if (twice) s.twice = *twice;
  if (twiceGap) s.twiceGap = *twiceGap;
  if (never) s.never = *never;
  if (sync) s.sync = *sync;
  if (late) s.late = *late;
}

// Copies the set fields and leaves the others as they are in `o`. Merging {latency 1} into {fill
// off, latency 3} gives {fill off, latency 1}. A new field has to be added both here and in
// ApplyTo, or one of the two paths would drop it.
void UnitOverride::MergeInto(UnitOverride& o) const {
  if (latency) o.latency = latency;
  if (fill) o.fill = fill;
  if (error) o.error = error;
  if (showFail) o.showFail = showFail;
  if (showError) o.showError = showError;
  if (reward) o.reward = reward;
  if (duration) o.duration = duration;
  if (twice) o.twice = twice;
  if (twiceGap) o.twiceGap = twiceGap;
  if (never) o.never = never;
  if (sync) o.sync = sync;
  if (late) o.late = late;
}

// Works on a copy of the defaults, so an id without an override gets them unchanged. The result is
// built on every call, so a later call picks up changes made by commands in between.
UnitSettings NetworkSimSettings::For(const std::string& unitId) const {
  UnitSettings s = defaults;
  if (auto it = units.find(unitId); it != units.end()) it->second.ApplyTo(s);
  return s;
}

std::span<const AdManagerTextField> AdManagerTextFields() {
  using M = AdManagerSettings;
  // The last column marks the fields that hold a unit id, which is what UnitAliases() selects by.
  // The array is static because the returned span only points at it.
  static constexpr AdManagerTextField kFields[] = {
      {"admobBannerID", &M::admobBannerID, true},
      {"admobBanner2ID", &M::admobBanner2ID, true},
      {"admobRewardedID", &M::admobRewardedID, true},
      {"admobAppOpenAdID", &M::admobAppOpenAdID, true},
      {"admobAppOpenAd2ID", &M::admobAppOpenAd2ID, true},
      {"admobInterstitialID1", &M::admobInterstitialID1, true},
      {"admobInterstitialID2", &M::admobInterstitialID2, true},
      {"admobInterstitialID3", &M::admobInterstitialID3, true},
      {"videoAdsGameId", &M::videoAdsGameId, false},
      {"videoAdsInterStitialId", &M::videoAdsInterStitialId, true},
      {"videoAdsRewardedId", &M::videoAdsRewardedId, true},
      {"facebookBannerID", &M::facebookBannerID, true},
      {"facebookInterstitialID", &M::facebookInterstitialID, true},
      {"facebookRewardedID", &M::facebookRewardedID, true},
      {"LoadingAd", &M::LoadingAd, false},
      {"NoAdAvailable", &M::NoAdAvailable, false},
  };
  return kFields;
}

std::span<const AdManagerFlagField> AdManagerFlagFields() {
  using M = AdManagerSettings;
  static constexpr AdManagerFlagField kFields[] = {
      {"usingRewardedAd", &M::usingRewardedAd},
      {"usingBannerAd", &M::usingBannerAd},
      {"isUsingAdaptiveBanner", &M::isUsingAdaptiveBanner},
  };
  return kFields;
}

std::span<const AdManagerChoiceField> AdManagerChoiceFields() {
  using M = AdManagerSettings;
  // The last column is the highest value accepted, inclusive: FacebookBannerSize may be 0, 1 or 2.
  static constexpr AdManagerChoiceField kFields[] = {
      {"selectAdmobAdPosition", &M::selectAdmobAdPosition, 6},
      {"FacebookBannerPosition", &M::FacebookBannerPosition, 2},
      {"FacebookBannerSize", &M::FacebookBannerSize, 2},
  };
  return kFields;
}

// Pairs each field name with its configured id. Fields with an empty id are included, so that a
// command naming one is refused with a reason instead of being taken for a unit id.
std::vector<std::pair<std::string, std::string>> AdManagerSettings::UnitAliases() const {
  std::vector<std::pair<std::string, std::string>> aliases;
  for (const auto& f : AdManagerTextFields())
    if (f.unitId) aliases.emplace_back(f.name, this->*f.field);
  return aliases;
}

AdsConfig ParseAdsConfig(std::string_view text, std::string_view source) {
  AdsConfig config;
  // With exceptions off, malformed text gives a discarded value instead of throwing. Valid JSON
  // whose root is a list or a plain value is turned away by the same test.
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log("ads config " + std::string(source) + ": not a JSON object, using defaults");
    return config;
  }
  Problems p;
  ReadManager(root, config.manager, p);
  if (auto sim = root.find("simulation"); sim != root.end()) {
    if (!sim->is_object()) {
      p.Add("simulation is not an object");
    } else {
      ReadNetwork(*sim, "admob", config.simulation.admob, p);
      ReadNetwork(*sim, "videoads", config.simulation.videoAds, p);
      ReadNetwork(*sim, "facebook", config.simulation.facebook, p);
    }
  }
  if (!p.items.empty()) {
    std::string line = "ads config " + std::string(source) + ": " + p.items.front();
    // Three problems, for example, are logged as the first one followed by "(and 2 more)".
    if (p.items.size() > 1) line += " (and " + std::to_string(p.items.size() - 1) + " more)";
    engine::Log(line + "; those settings keep their defaults");
  }
  return config;
}

// The caller gets a usable config in every case; only the log tells a failed read from a file that
// changes nothing. An empty file opens normally and is then refused by the parser as not being a
// JSON object.
AdsConfig LoadAdsConfig(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log("ads config " + path.string() + ": cannot be read, using defaults");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseAdsConfig(text.str(), path.string());
}

}  // namespace sdk
