#pragma once
// Values shared by the three ad network interfaces (admob_network.h, video_ads_network.h,
// facebook_network.h) and their desktop stand-ins (ad_simulator.h).
//
// Every callback of every network is delivered on the frame loop, from inside
// AdSimulator::Pump, never inside the call that asked for it (except units configured "sync",
// whose failure callbacks arrive inside the request to test exactly that case).
#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

enum class AdNetwork { Admob, VideoAds, Facebook };
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// Lower-case names used in commands, the inspector and the dump: "admob", "videoads", "facebook".
const char* NetworkName(AdNetwork network);
// "banner", "interstitial", "rewarded", "app-open".
const char* FormatName(AdFormat format);

struct AdError {
  int code = 0;
  std::string message;
};

// What an ad object's callback receives: which object it is about and, for failures, why.
struct AdEvent {
  std::uint64_t sender = 0;  // Id() of the ad object the event is about (never reused)
  std::string unitId;
  AdError error;           // failures only
  std::string rewardType;  // earned-reward events only
  double rewardAmount = 0;
};

using AdHandler = std::function<void(const AdEvent&)>;

// The screen orientation a full-screen ad is loaded for.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

}  // namespace sdk
