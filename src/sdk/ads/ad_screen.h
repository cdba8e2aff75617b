#pragma once
// What the desktop stand-ins put on screen (for the window to draw) and what they tell the
// ad inspector. Plain values, filled fresh on every query.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "sdk/ads/ad_types.h"

namespace sdk {

// The full-screen ad currently on screen.
struct ShownAd {
  std::uint64_t adId = 0;  // the ad object's id (never reused)
  AdNetwork network = AdNetwork::Admob;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double secondsLeft = -1;  // until it closes by itself; negative: stays until closed
};

// Where a banner sits on the screen.
enum class BannerSlot { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner that is on screen now.
struct VisibleBanner {
  std::uint64_t adId = 0;  // the banner view's id (never reused)
  AdNetwork network = AdNetwork::Admob;
  std::string unitId;
  BannerSlot slot = BannerSlot::Bottom;
  int width = 320;
  int height = 50;
};

// The rectangle of a banner on a screen of the given size (banners wider than it are clipped).
engine::Rect BannerRect(const VisibleBanner& banner, float screenWidth, float screenHeight);

enum class UnitState { Idle, Loading, Loaded, Showing };
const char* UnitStateName(UnitState state);  // "idle", "loading", "loaded", "showing"

// One ad unit (or placement) as the inspector shows it.
struct UnitInspection {
  AdNetwork network = AdNetwork::Admob;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  UnitState state = UnitState::Idle;
  std::string lastEvent;   // e.g. "loaded", "failed to load: No fill", "closed"
  double lastEventAt = 0;  // simulator time of lastEvent
  std::string notServed;   // why the last request was not served; empty when it was
  int loads = 0, fills = 0, shows = 0;
};

// One network as the inspector shows it.
struct NetworkInspection {
  AdNetwork network = AdNetwork::Admob;
  std::string readiness;                               // "not started", "starting", "ready", "failed: <message>"
  std::vector<std::pair<std::string, bool>> adapters;  // AdMob: name, ready
};

struct AdInspection {
  double now = 0;
  std::vector<NetworkInspection> networks;  // admob, videoads, facebook
  std::vector<UnitInspection> units;        // by network, then unit id
  std::optional<ShownAd> shown;
  std::vector<VisibleBanner> banners;
  int pendingCallbacks = 0;
};

}  // namespace sdk
