/*
 * Connects the simulated ad networks and the advertising manager to scenario scripts and to the
 * state dump. RegisterAdsRunnerHooks installs two entry points: a command that acts on the ads,
 * and a dump section that reports their state as JSON. Words beginning with call go to
 * CallManager, which works on the manager; other words go to AdNetworks::Command. Both routes
 * report failure through a bool and an error text, which the command hands to the run as a
 * failure.
 */
#include "app/ads_commands.h"

#include <nlohmann/json.hpp>

#include "app/scenario_runner.h"
#include "app/state_dump.h"
#include "game/ads/ad_network_screen.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"

namespace app {
namespace {
using nlohmann::json;

const char* SlotName(sdk::BannerSlot s) {
  switch (s) {
    case sdk::BannerSlot::Top: return "top";
    case sdk::BannerSlot::Bottom: return "bottom";
    case sdk::BannerSlot::TopLeft: return "top-left";
    case sdk::BannerSlot::TopRight: return "top-right";
    case sdk::BannerSlot::BottomLeft: return "bottom-left";
    case sdk::BannerSlot::BottomRight: return "bottom-right";
    case sdk::BannerSlot::Center: return "centre";
  }
  return "";
}

// Without a simulator the section is an empty object, so a reader must not count on any key, the
// manager's included.
json AdsSection() {
  json d = json::object();
  sdk::AdSimulator* sim = game::AdNetworks::Simulator();
  if (!sim) return d;
  const sdk::AdInspection in = sim->Inspect();
  d["now"] = in.now;
  d["pendingCallbacks"] = in.pendingCallbacks;
  json networks = json::object();
  for (const auto& n : in.networks) {
    json adapters = json::object();
    for (const auto& [name, ready] : n.adapters) adapters[name] = ready;
    networks[sdk::NetworkName(n.network)] = {{"readiness", n.readiness}, {"adapters", adapters}};
  }
  d["networks"] = networks;
  json units = json::object();
  for (const auto& u : in.units) {
    // Nested by network and then unit id, so two networks may use the same id without one entry
    // replacing the other.
    units[sdk::NetworkName(u.network)][u.unitId] = {
        {"format", sdk::FormatName(u.format)}, {"state", sdk::UnitStateName(u.state)},
        {"lastEvent", u.lastEvent},            {"notServed", u.notServed},
        {"loads", u.loads},                    {"fills", u.fills},
        {"shows", u.shows}};
  }
  d["units"] = units;
  // Stays null while no ad is shown, so the key exists whenever a simulator does.
  d["shown"] = nullptr;
  if (in.shown) {
    d["shown"] = {{"network", sdk::NetworkName(in.shown->network)},
                  {"format", sdk::FormatName(in.shown->format)},
                  {"unitId", in.shown->unitId},
                  {"secondsLeft", in.shown->secondsLeft}};
  }
  json banners = json::array();
  for (const auto& b : in.banners) {
    banners.push_back({{"network", sdk::NetworkName(b.network)}, {"unitId", b.unitId},
                       {"slot", SlotName(b.slot)}, {"width", b.width}, {"height", b.height}});
  }
  d["banners"] = banners;
  // With no manager the key is left out rather than set to null.
  if (game::AdsInappManager* m = game::AdsInappManager::instance.Get()) {
    d["manager"] = {{"interstitialReady", m->IsInterstitialReady()},
                    {"rewardedReady", m->IsRewardedAvailable()},
                    {"appOpenReady", m->IsAdAvailableAppOpen() || m->IsAdAvailableAppOpen2()},
                    {"rewardMethodSet", m->rewardMethod.IsSet()}};
  }
  d["inspector"] = game::AdNetworkScreen::InspectorLines();
  return d;
}
// args still holds the leading call word, so the operation is args[1], and one that takes a reward
// name needs a size of 3.
bool CallManager(const std::vector<std::string>& args, std::string& error) {
  game::AdsInappManager* m = game::AdsInappManager::instance.Get();
  if (!m) {
    error = "ads call: there is no advertising manager";
    return false;
  }
  const std::string op = args.size() > 1 ? args[1] : "";
  if (op == "FetchAndCheckRewardedAd" && args.size() == 3) {
    m->FetchAndCheckRewardedAd(args[2]);
    return true;
  }
  if (args.size() == 2) {
    // The comma runs the operation and then yields true: success means it was called, not that an
    // ad appeared.
    if (op == "ShowInterstitial") return m->ShowInterstitial(), true;
    if (op == "ShowBanner") return m->ShowBanner(), true;
    if (op == "HideBanner") return m->HideBanner(), true;
    if (op == "ShowAdIfAvailable") return m->ShowAdIfAvailable(), true;
  }
  error = "ads call: unknown operation or arguments";
  return false;
}
}  // namespace

void RegisterAdsRunnerHooks() {
  ScenarioRunner::RegisterCommand(
      {"ads",
       {ScenarioArg::Words("WORDS")},
       "scripts the simulated ad networks (fill, latency, failures, closing the ad shown) or calls the manager",
       [](ScenarioContext& run, const ScenarioArgs& a) {
         const std::vector<std::string> args = a.Words(0);
         std::string error;
         // The empty test must come first, since args[0] does not exist when no words are given.
         const bool ok = !args.empty() && args[0] == "call" ? CallManager(args, error)
                                                             : game::AdNetworks::Command(args, error);
         if (!ok) run.Fail("ads: " + error);
       }});
  AddDumpSection("ads", AdsSection);
}

}  // namespace app
