#pragma once
// The Facebook network as the game uses it: banner views, interstitials and rewarded videos,
// after an initialisation the caller can query. Objects are disposed explicitly (Dispose) or
// by their destructor; a disposed object is no longer valid, leaves the screen and gets no
// more callbacks. Failure handlers receive the network's error text in AdEvent::error.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/ads/ad_types.h"

namespace sdk {

enum class FacebookBannerSize { Banner50 = 0, Banner90 = 1, Rectangle250 = 2 };
enum class FacebookBannerPosition { Custom = 0, Top = 1, Bottom = 2 };

// What the three objects share: identity, validity, registration, their common events,
// loading and disposal.
class FacebookAdObject {
 public:
  virtual ~FacebookAdObject() = default;  // disposes the ad
  virtual std::uint64_t Id() const = 0;
  virtual bool IsValid() const = 0;  // false once disposed
  // Ties the object to the scene object that shows it (named in the ad inspector).
  virtual void Register(std::string_view owner) = 0;
  virtual void OnLoaded(AdHandler handler) = 0;
  virtual void OnFailed(AdHandler handler) = 0;
  virtual void OnImpression(AdHandler handler) = 0;
  virtual void OnClick(AdHandler handler) = 0;
  virtual void LoadAd() = 0;
  virtual void Dispose() = 0;
};

class FacebookAdView : public FacebookAdObject {
 public:
  // Puts a loaded view on screen; false when it is not loaded or not valid.
  virtual bool Show(FacebookBannerPosition position) = 0;
};

// What the full-screen formats add: closing and showing.
class FacebookFullScreenAd : public FacebookAdObject {
 public:
  virtual void OnClosed(AdHandler handler) = 0;
  // The ad's screen was torn down without a normal close.
  virtual void OnScreenDestroyed(AdHandler handler) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad at once; false (and nothing on screen) when it cannot.
  virtual bool Show() = 0;
};

class FacebookInterstitial : public FacebookFullScreenAd {};

class FacebookRewardedVideo : public FacebookFullScreenAd {
 public:
  virtual void OnCompleted(AdHandler handler) = 0;     // watched to the end
  virtual void OnNotCompleted(AdHandler handler) = 0;  // closed or cut short before the end
};

class FacebookNetwork {
 public:
  virtual ~FacebookNetwork() = default;
  // Starts the network; IsInitialized turns true in a later frame if it succeeds.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::unique_ptr<FacebookAdView> CreateAdView(const std::string& placementId, FacebookBannerSize size) = 0;
  virtual std::unique_ptr<FacebookInterstitial> CreateInterstitial(const std::string& placementId) = 0;
  virtual std::unique_ptr<FacebookRewardedVideo> CreateRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace sdk
