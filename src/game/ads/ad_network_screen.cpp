#include "game/ads/ad_network_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/backend.h"
#include "engine/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {
namespace {

constexpr float kW = engine::kScreenWidth;
constexpr float kH = engine::kScreenHeight;

const char* NetworkTitle(sdk::AdNetwork n) {
  switch (n) {
    case sdk::AdNetwork::Admob: return "AdMob network";
    case sdk::AdNetwork::VideoAds: return "VideoAds";
    case sdk::AdNetwork::Facebook: return "Facebook network";
  }
  return "";
}

const char* FormatTitle(sdk::AdFormat f) {
  switch (f) {
    case sdk::AdFormat::Banner: return "Banner";
    case sdk::AdFormat::Interstitial: return "Interstitial";
    case sdk::AdFormat::Rewarded: return "Rewarded video";
    case sdk::AdFormat::AppOpen: return "App-open ad";
  }
  return "";
}

engine::Color NetworkColour(sdk::AdNetwork n) {
  switch (n) {
    case sdk::AdNetwork::Admob: return engine::Color::FromBytes(52, 120, 220);
    case sdk::AdNetwork::VideoAds: return engine::Color::FromBytes(40, 160, 120);
    case sdk::AdNetwork::Facebook: return engine::Color::FromBytes(70, 90, 170);
  }
  return {};
}

// Gui labels centre their text; a rectangle about as wide as the text keeps lines flush left.
void LeftLabel(engine::Gui& gui, float x, float y, const std::string& text, int size, engine::Color c) {
  const float width = std::min(kW - x, 0.56f * size * static_cast<float>(text.size()));
  gui.Label({x, y, width, size * 1.4f}, engine::EscapeRichText(text), size, c);
}

std::string Yes(bool b) { return b ? "yes" : "no"; }

void DrawCard(engine::Gui& gui, const sdk::ShownAd& ad) {
  const engine::Color tint = NetworkColour(ad.network);
  gui.DrawRect({0, 0, kW, kH}, {0.07f, 0.05f, 0.1f, 0.97f});
  gui.DrawRect({40, 190, kW - 80, 560}, {0.98f, 0.97f, 1, 1});
  gui.DrawRect({40, 190, kW - 80, 120}, tint);
  gui.Label({40, 205, kW - 80, 40}, "Advertisement", 22, {1, 1, 1, 0.85f});
  gui.Label({40, 245, kW - 80, 50}, NetworkTitle(ad.network), 34, {1, 1, 1, 1});
  gui.Label({40, 360, kW - 80, 60}, FormatTitle(ad.format), 40, {0.2f, 0.15f, 0.3f, 1});
  gui.Label({40, 430, kW - 80, 30}, engine::EscapeRichText(ad.unitId), 18, {0.45f, 0.4f, 0.55f, 1});
  std::string countdown = "Tap the close button when you are done";
  if (ad.secondsLeft >= 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s in %d s",
                  ad.format == sdk::AdFormat::Rewarded ? "Reward" : "Closes",
                  static_cast<int>(std::ceil(ad.secondsLeft)));
    countdown = buf;
  }
  gui.DrawRect({120, 520, kW - 240, 70}, {0.93f, 0.9f, 0.97f, 1});
  gui.Label({120, 520, kW - 240, 70}, countdown, 26, {0.25f, 0.2f, 0.35f, 1});
  gui.Label({40, 640, kW - 80, 40}, "A stand-in ad of the desktop build", 18, {0.55f, 0.5f, 0.6f, 1});
  const engine::Rect close = AdNetworkScreen::CloseControl();
  gui.DrawRect(close, {1, 1, 1, 0.9f});
  gui.Label(close, "X", 30, {0.2f, 0.15f, 0.3f, 1});
}

void DrawBanner(engine::Gui& gui, const sdk::VisibleBanner& b) {
  const engine::Rect r = sdk::BannerRect(b, kW, kH);
  gui.DrawRect(r, NetworkColour(b.network));
  const std::string text = std::string(NetworkTitle(b.network)) + " banner";
  gui.Label(r, text, r.h >= 80 ? 24 : 18, {1, 1, 1, 1});
}

}  // namespace

engine::Rect AdNetworkScreen::CloseControl() { return {kW - 80, 30, 56, 56}; }

std::vector<std::string> AdNetworkScreen::InspectorLines() {
  std::vector<std::string> lines;
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  if (!sim) return {"ad networks: not installed"};
  const sdk::AdInspection in = sim->Inspect();
  char head[64];
  std::snprintf(head, sizeof head, "ad inspector  t=%.1f s  pending=%d", in.now, in.pendingCallbacks);
  lines.push_back(head);
  for (const auto& n : in.networks) {
    std::string line = std::string(sdk::NetworkName(n.network)) + ": " + n.readiness;
    for (const auto& [name, ready] : n.adapters) line += "  [" + name + (ready ? " ready]" : " not ready]");
    lines.push_back(line);
  }
  for (const auto& u : in.units) {
    std::string line = std::string(sdk::NetworkName(u.network)) + " " + sdk::FormatName(u.format) + " " +
                       u.unitId + ": " + sdk::UnitStateName(u.state) + " | " + u.lastEvent;
    if (!u.notServed.empty()) line += " | not served: " + u.notServed;
    lines.push_back(line);
  }
  if (AdsInappManager* m = AdsInappManager::instance.Get()) {
    lines.push_back("manager: interstitial ready " + Yes(m->IsInterstitialReady()) + ", rewarded ready " +
                    Yes(m->IsRewardedAvailable() || m->isFacebookRewardedLoaded) + ", banner wanted " +
                    Yes(m->isBannerShowing) + ", app-open permitted " + Yes(m->showAppOpenAd));
  }
  return lines;
}

void AdNetworkScreen::Update() {
  if (engine::Input::GetKeyDown("F2")) inspectorVisible = !inspectorVisible;
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  if (!sim || !engine::Input::pointerDown) return;
  auto shown = sim->OnScreen();
  if (!shown || !CloseControl().Contains(engine::Input::pointerPosition)) return;
  // An ad that stays until closed ends normally; one with a countdown left is cut short.
  sim->CloseShownAd(/*watchedToEnd=*/shown->secondsLeft < 0);
}

void AdNetworkScreen::OnGUI(engine::Gui& gui) {
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  if (!sim) return;
  for (const sdk::VisibleBanner& b : sim->Banners()) DrawBanner(gui, b);
  if (auto shown = sim->OnScreen()) DrawCard(gui, *shown);
  if (!inspectorVisible) return;
  const std::vector<std::string> lines = InspectorLines();
  const float lineHeight = 17;
  gui.DrawRect({0, 0, kW, 12 + lineHeight * lines.size()}, {0, 0, 0, 0.78f});
  float y = 6;
  for (const std::string& line : lines) {
    LeftLabel(gui, 8, y, line, 12, {0.9f, 1, 0.9f, 1});
    y += lineHeight;
  }
}

}  // namespace game
