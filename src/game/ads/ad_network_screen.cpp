/*
 * Shows the simulated networks' ads and turns input over them into closes and clicks. Ad state is
 * read afresh from the simulator in each call; the screen itself keeps just the inspector switch
 * and where the current press began. Awake registers it as a screen cover, after which
 * CoversScreen reports whether the game is covered and OnCoveredInput handles the input meant for
 * the ad. OnGUI and OnCoveredInput both take the close control from CloseControl, so what is drawn
 * is what reacts.
 */
#include "game/ads/ad_network_screen.h"

#include <cstdio>

#include "engine/backend.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/world.h"
#include "game/ads/ad_creatives.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {
namespace {

constexpr float kW = engine::kScreenWidth;

// Lines of the inspector, flush left.
void LeftLabel(engine::Gui& gui, float x, float y, const std::string& text, int size, engine::Color c) {
  // Escaping matters because labels read markup: a unit id or event text containing a tag would
  // otherwise be formatted rather than shown. The box is 1.4 times the text size, 16.8 for size
  // 12, which fits the inspector's 17-pixel rows.
  gui.Label({x, y, kW - x, size * 1.4f}, engine::EscapeRichText(text), size, c, 0);
}

std::string Yes(bool b) { return b ? "yes" : "no"; }

}  // namespace

engine::Rect AdNetworkScreen::CloseControl() { return {kW - 80, 30, 56, 56}; }

std::vector<std::string> AdNetworkScreen::InspectorLines() {
  std::vector<std::string> lines;
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  // With no simulator the report is this single line, so callers still get text to show.
  if (!sim) return {"ad networks: not installed"};
  const sdk::AdInspection in = sim->Inspect();
  char head[64];
  // snprintf cuts the text to the 64-byte buffer and terminates it, so large numbers shorten the
  // line rather than overrun.
  std::snprintf(head, sizeof head, "ad inspector  t=%.1f s  pending=%d", in.now, in.pendingCallbacks);
  lines.push_back(head);
  for (const auto& n : in.networks) {
    std::string line = std::string(sdk::NetworkName(n.network)) + ": " + n.readiness;
    for (const auto& [name, ready] : n.adapters) line += "  [" + name + (ready ? " ready]" : " not ready]");
    lines.push_back(line);
  }
  for (const auto& u : in.units) {
    std::string line = std::string(sdk::NetworkName(u.network)) + " " + sdk::FormatName(u.format) + " " + u.unitId +
                       ": " + sdk::UnitStateName(u.state) + " | " + u.lastEvent;
    if (!u.notServed.empty()) line += " | not served: " + u.notServed;
    lines.push_back(line);
  }
  // The manager may not exist yet or may be gone, and its line is then left out. Its
  // isBannerShowing is printed as "wanted" because it records the wish: Start sets it before a
  // banner has been requested.
  if (AdsInappManager* m = AdsInappManager::instance.Get()) {
    lines.push_back("manager: interstitial ready " + Yes(m->IsInterstitialReady()) + ", rewarded ready " +
                    Yes(m->IsRewardedAvailable() || m->isFacebookRewardedLoaded) + ", banner wanted " +
                    Yes(m->isBannerShowing) + ", app-open permitted " + Yes(m->showAppOpenAd));
  }
  return lines;
}

// The object is passed twice because it plays both roles, the component and the cover.
void AdNetworkScreen::Awake() { engine::World::Get().AddScreenCover(*this, *this); }

void AdNetworkScreen::Update() {
  // Handles F2 while the game receives input; OnCoveredInput repeats the toggle for when the cover
  // takes it.
  if (engine::Input::GetKeyDown("F2")) inspectorVisible = !inspectorVisible;
}

bool AdNetworkScreen::CoversScreen() const {
  const sdk::AdSimulator* sim = AdNetworks::Simulator();
  const AdsInappManager* m = AdsInappManager::instance.Get();
  return (sim && sim->ShowingAd()) || (m && m->WaitingOverlayShown());
}

std::string AdNetworkScreen::CoverName() const {
  const sdk::AdSimulator* sim = AdNetworks::Simulator();
  // The second name is also the fallback when nothing covers the screen, so the result means
  // something only while CoversScreen is true.
  return sim && sim->ShowingAd() ? "the ad" : "the ad's waiting picture";
}

void AdNetworkScreen::CloseAd() {
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  auto shown = sim ? sim->OnScreen() : std::nullopt;
  // Nothing on screen, or no simulator, makes this a no-op. Otherwise secondsLeft decides the
  // outcome: -1 closes as watched to the end, 3.5 as cut short.
  if (!shown) return;
  // An ad that stays until closed ends normally; one with a countdown left is cut short.
  sim->CloseShownAd(/*watchedToEnd=*/shown->secondsLeft < 0);
}

void AdNetworkScreen::OnCoveredInput(const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  const bool adShown = sim && sim->ShowingAd();  // else the waiting overlay: input is ignored
  const bool onClose = CloseControl().Contains(e.pos);
  switch (e.kind) {
    case Kind::Key:
      if (e.text == "F2") inspectorVisible = !inspectorVisible;
      break;
    case Kind::Back:  // the phone's back closes an ad's own screen
      if (adShown) CloseAd();
      break;
    // Remembers where the press began. A press over the waiting overlay is stored as None, so its
    // release does nothing even if an ad has appeared in the meantime.
    case Kind::PointerDown: press = !adShown ? Press::None : onClose ? Press::OnClose : Press::OnAd; break;
    case Kind::PointerUp:
      // A tap counts only if it starts and ends on the same side of the close control's edge;
      // sliding onto or off the control neither closes nor clicks. adShown is tested again because
      // the ad may have gone while the pointer was down.
      if (adShown && press == Press::OnClose && onClose) CloseAd();
      else if (adShown && press == Press::OnAd && !onClose) sim->ClickShownAd();
      // Cleared on each release, so a release without a new press cannot repeat the action.
      press = Press::None;
      break;
    default: break;
  }
}

void AdNetworkScreen::OnGUI(engine::Gui& gui) {
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  if (!sim) return;
  // Banners come first so that the full-screen card covers them, and the inspector comes last so
  // that it stays readable over both.
  for (const sdk::VisibleBanner& b : sim->Banners()) DrawAdBanner(gui, b);
  if (auto shown = sim->OnScreen()) DrawAdCard(gui, *shown, CloseControl());
  if (!inspectorVisible) return;
  const std::vector<std::string> lines = InspectorLines();
  const float lineHeight = 17;
  // The 12 is a margin of 6 above and below the rows; ten lines give a panel 182 high.
  gui.DrawRect({0, 0, kW, 12 + lineHeight * lines.size()}, {0, 0, 0, 0.78f});
  float y = 6;
  for (const std::string& line : lines) {
    LeftLabel(gui, 8, y, line, 12, {0.9f, 1, 0.9f, 1});
    y += lineHeight;
  }
}

}  // namespace game
