/*
 * Lets scenarios drive and inspect advertising through the commands "ads", "wait-ad" and "tap-ad"
 * and a dump section named "ads". An "ads" line starting with "call" runs an operation of the
 * game's ad manager, and other lines go to the simulated networks. Each line's check uses the same
 * lookup as its run but performs nothing. Taps are queued as pointer events, so they take the same
 * path as a player's input. RegisterAdsRunnerHooks must run before a scenario uses these names.
 */
#include "scenario/ads_commands.h"

#include <nlohmann/json.hpp>

#include "game/ads/ad_network_screen.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"
#include "scenario/object_paths.h"
#include "scenario/scenario_runner.h"
#include "scenario/state_dump.h"

namespace scenario {
namespace {
using nlohmann::json;

// The switch has no default, so a compiler can warn when a new slot lacks a name. The final return
// covers values outside the enum.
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

// Builds the section from a single Inspect() snapshot, so the simulator's figures in one dump
// belong together. Without a simulator the section is an empty object, which readers must expect.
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
    // Keyed by network and then by unit id, so equal ids in two networks do not collide. The
    // network's object appears with its first unit; a network without units has no key here.
    units[sdk::NetworkName(u.network)][u.unitId] = {{"format", sdk::FormatName(u.format)},
                                                    {"state", sdk::UnitStateName(u.state)},
                                                    {"lastEvent", u.lastEvent},
                                                    {"notServed", u.notServed},
                                                    {"loads", u.loads},
                                                    {"fills", u.fills},
                                                    {"shows", u.shows}};
  }
  d["units"] = units;
  // Written even when no ad is up, so the key is present whenever a simulator exists and null
  // means "nothing on screen".
  d["shown"] = nullptr;
  if (in.shown) {
    d["shown"] = {{"network", sdk::NetworkName(in.shown->network)},
                  {"format", sdk::FormatName(in.shown->format)},
                  {"unitId", in.shown->unitId},
                  {"secondsLeft", in.shown->secondsLeft}};
    // The rectangle is x, y, width, height, and exists only while "shown" is not null.
    const engine::Rect close = game::AdNetworkScreen::CloseControl();
    d["shown"]["close"] = {close.x, close.y, close.w, close.h};  // where the player closes it
  }
  json banners = json::array();
  for (const auto& b : in.banners) {
    banners.push_back({{"network", sdk::NetworkName(b.network)},
                       {"unitId", b.unitId},
                       {"slot", SlotName(b.slot)},
                       {"width", b.width},
                       {"height", b.height}});
  }
  d["banners"] = banners;
  // Without a manager the "manager" key is left out, unlike "shown", which turns null.
  if (game::AdsInappManager* m = game::AdsInappManager::instance.Get()) {
    d["manager"] = {{"interstitialReady", m->IsInterstitialReady()},
                    {"rewardedReady", m->IsRewardedAvailable()},
                    {"appOpenReady", m->IsAdAvailableAppOpen() || m->IsAdAvailableAppOpen2()},
                    {"rewardMethodSet", m->rewardMethod.IsSet()}};
  }
  d["inspector"] = game::AdNetworkScreen::InspectorLines();
  return d;
}
// "ads call <operation> [reward name]": the manager's operations, as game code calls them.
struct ManagerCall {
  const char* operation;
  // The count must match exactly: "call ShowBanner" has 2 words, "call FetchAndCheckRewardedAd
  // coins" has 3.
  size_t words;  // with "call" and the operation
  void (*call)(game::AdsInappManager&, const std::vector<std::string>& args);
};
// A row's word count must cover the highest index its lambda reads: a[2] needs 3. The lambdas
// capture nothing, which lets them be stored as plain function pointers.
constexpr ManagerCall kManagerCalls[] = {
    {"ShowInterstitial", 2, [](game::AdsInappManager& m, const auto&) { m.ShowInterstitial(); }},
    {"ShowBanner", 2, [](game::AdsInappManager& m, const auto&) { m.ShowBanner(); }},
    {"HideBanner", 2, [](game::AdsInappManager& m, const auto&) { m.HideBanner(); }},
    {"ShowAdIfAvailable", 2, [](game::AdsInappManager& m, const auto&) { m.ShowAdIfAvailable(); }},
    {"FetchAndCheckRewardedAd", 3,
     [](game::AdsInappManager& m, const std::vector<std::string>& a) { m.FetchAndCheckRewardedAd(a[2]); }},
};

// The operation a call line names, or null with `error` set.
const ManagerCall* FindCall(const std::vector<std::string>& args, std::string& error) {
  // The size is compared first, so args[1] is read only when it exists; a lone "call" matches no
  // row and ends in the error. The returned pointer refers to the constant table and stays valid.
  for (const ManagerCall& c : kManagerCalls)
    if (args.size() == c.words && args[1] == c.operation) return &c;
  error = "ads call: unknown operation or arguments";
  return nullptr;
}

// The operation is looked up before the manager, so a misspelt name is reported as such even when
// no manager exists. A missing manager shows up only here, not in the command's check.
bool CallManager(const std::vector<std::string>& args, std::string& error) {
  const ManagerCall* call = FindCall(args, error);
  if (!call) return false;
  game::AdsInappManager* m = game::AdsInappManager::instance.Get();
  if (!m) {
    error = "ads call: there is no advertising manager";
    return false;
  }
  call->call(*m, args);
  return true;
}

// An empty line is not a call, so it goes on to the networks' own parser.
bool IsCall(const std::vector<std::string>& args) { return !args.empty() && args[0] == "call"; }

// Also false when there is no simulator, so wait-ad then runs into its timeout and tap-ad fails at
// once.
bool AdOnScreen() {
  const sdk::AdSimulator* sim = game::AdNetworks::Simulator();
  return sim && sim->ShowingAd();
}

void WaitAd(ScenarioContext& run, const ScenarioArgs& a) {
  // An explicit 0 is kept as 0; only a missing argument gives 30 seconds.
  const double timeout = a.Has(0) ? a.Number(0) : 30;
  // The message function copies the timeout, so it does not depend on WaitAd's local variable
  // after this returns.
  run.WaitUntil(AdOnScreen, timeout,
                [timeout] { return "wait-ad: no full-screen ad came within " + SecondsText(timeout) + " s"; });
}

// x and y are the rectangle's corner: x 10 with width 20 gives 20.
engine::Vec2 Centre(engine::Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A tap as the player makes it: on the ad's close control, or on the ad itself (its click), at
// the screen's centre or where a game control lies under the ad.
void TapAd(ScenarioContext& run, const ScenarioArgs& a) {
  const std::string what = "tap-ad " + a.Text(0) + (a.Has(1) ? " " + a.Text(1) : "");
  if (!AdOnScreen()) return run.Fail(what + ": no full-screen ad is on screen");
  // The point starts at the close control, "body" moves it to the screen's centre, and UNDER then
  // overrides that.
  engine::Vec2 p = Centre(game::AdNetworkScreen::CloseControl());
  if (a.Text(0) == "body") p = {engine::kScreenWidth / 2.0f, engine::kScreenHeight / 2.0f};
  if (a.Has(1)) {
    std::string why;
    // The control only supplies a position; the tap itself is sent while the ad is up. why holds
    // the reason when nothing is found, and a found object that is not UI gets its own message.
    engine::GameObject* under = Resolve(run.World(), a.Text(1), why);
    if (!under || !under->IsUi()) return run.Fail(what + ": " + (under ? a.Text(1) + " is not a UI object" : why));
    p = Centre(under->ScreenRect());
  }
  // Press and release go in at the same point and in this order, so together they form one tap.
  // The one-frame wait then lets the game run before the next command.
  run.Events().push_back({engine::InputEvent::Kind::PointerDown, p, {}});
  run.Events().push_back({engine::InputEvent::Kind::PointerUp, p, {}});
  run.WaitFrames(1);
}

}  // namespace

void RegisterAdsRunnerHooks() {
  ScenarioRunner::RegisterCommand(
      {.name = "ads",
       .args = {ScenarioArg::Words("WORDS")},
       .help = "scripts the simulated ad networks (NETWORK UNIT SETTING VALUE, NETWORK init ..., close, skip, kill, "
               "click, reset; every word is in src/sdk/ads/ad_simulator.h) or calls the manager (call "
               "ShowInterstitial|ShowBanner|HideBanner|ShowAdIfAvailable, call FetchAndCheckRewardedAd NAME)",
       .run =
           [](ScenarioContext& run, const ScenarioArgs& a) {
             const std::vector<std::string> args = a.Words(0);
             std::string error;
             // Both branches report through error, which gets the "ads: " prefix when the command
             // fails.
             const bool ok = IsCall(args) ? CallManager(args, error) : game::AdNetworks::Command(args, error);
             if (!ok) run.Fail("ads: " + error);
           },
       .check =
           [](const ScenarioArgs& a, std::string& error) {
             const std::vector<std::string> args = a.Words(0);
             // Finds a wrong operation or word count without calling the manager.
             return IsCall(args) ? FindCall(args, error) != nullptr : game::AdNetworks::Check(args, error);
           }});
  // TIMEOUT may be 0 to 86400 seconds. The default in the help text is the one set in WaitAd, so
  // change both together.
  ScenarioRunner::RegisterCommand({.name = "wait-ad",
                                   .args = {ScenarioArg::Number("TIMEOUT", 0, 24 * 60 * 60).Optional()},
                                   .help = "waits until a full-screen ad is on screen (30 s by default)",
                                   .run = WaitAd,
                                   .effect = ScenarioEffect::Waits});
  ScenarioRunner::RegisterCommand(
      {.name = "tap-ad",
       .args = {ScenarioArg::Choice({"close", "body"}), ScenarioArg::Word("UNDER").Optional()},
       .help = "taps the full-screen ad on screen: its close control, or the ad itself (its click) "
               "at the screen's centre or over the game control UNDER",
       .run = TapAd,
       .check =
           [](const ScenarioArgs& a, std::string& error) {
             // "tap-ad body Shop" passes, while "tap-ad close Shop" is refused because the close
             // control already fixes the point.
             if (!a.Has(1) || a.Text(0) == "body") return true;
             error = "tap-ad close takes no UNDER";
             return false;
           },
       .effect = ScenarioEffect::Inputs});
  // The function itself is handed over, not its result, so each dump can read the state of its own
  // moment.
  AddDumpSection("ads", AdsSection);
}

}  // namespace scenario
