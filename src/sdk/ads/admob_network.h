#pragma once
// The AdMob network as the game uses it: initialisation with a map of adapter states, banner
// views, interstitials, rewarded ads and app-open ads. Ad objects are owned by whoever created
// them; destroying one (its destructor) takes it off the screen and stops its callbacks.
// Handlers are set before Load/Show; setting one again replaces it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/ad_types.h"

namespace sdk {

enum class AdapterState { NotReady = 0, Ready = 1 };
// Adapter name -> state, in the order the network reports them (the order matters to callers).
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterState>>;

struct AdmobInitStatus {
  AdapterStatusMap adapters;
};

enum class AdmobBannerPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  int width = 320;
  int height = 50;
};

class AdmobBannerView {
 public:
  virtual ~AdmobBannerView() = default;  // destroys the view: off screen, no more callbacks
  virtual std::uint64_t Id() const = 0;
  virtual void OnLoaded(AdHandler handler) = 0;
  virtual void OnFailedToLoad(AdHandler handler) = 0;
  // Starts a load; once loaded the view shows itself at its position unless hidden.
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// What the network's full-screen formats share: their events, loading and showing.
class AdmobFullScreenAd {
 public:
  virtual ~AdmobFullScreenAd() = default;  // destroys the ad
  virtual std::uint64_t Id() const = 0;
  virtual void OnLoaded(AdHandler handler) = 0;
  virtual void OnFailedToLoad(AdHandler handler) = 0;
  virtual void OnOpened(AdHandler handler) = 0;
  virtual void OnFailedToShow(AdHandler handler) = 0;
  virtual void OnClosed(AdHandler handler) = 0;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Puts the loaded ad on screen; a show always uses the ad up (load again for the next one).
  virtual void Show() = 0;
};

class AdmobInterstitial : public AdmobFullScreenAd {};

class AdmobRewarded : public AdmobFullScreenAd {
 public:
  virtual void OnEarnedReward(AdHandler handler) = 0;  // watched far enough: reward earned
};

// A loaded app-open ad, handed over by LoadAppOpenAd.
class AdmobAppOpenAd {
 public:
  virtual ~AdmobAppOpenAd() = default;  // destroys the ad
  virtual std::uint64_t Id() const = 0;
  virtual void OnPresented(AdHandler handler) = 0;
  virtual void OnFailedToPresent(AdHandler handler) = 0;
  virtual void OnDismissed(AdHandler handler) = 0;
  virtual void OnPaid(AdHandler handler) = 0;
  virtual void Show() = 0;
};

// Exactly one of `ad` and `error` is set.
using AppOpenLoadCallback = std::function<void(std::unique_ptr<AdmobAppOpenAd> ad, const AdError* error)>;

class AdmobNetwork {
 public:
  virtual ~AdmobNetwork() = default;
  // Starts the network; `done` gets every adapter's state once they have all answered.
  virtual void Initialize(std::function<void(const AdmobInitStatus&)> done) = 0;
  // The network's fixed standard banner size.
  virtual AdSize StandardBannerSize() const = 0;
  // The anchored adaptive banner size for a strip `width` pixels wide in `orientation`.
  virtual AdSize AnchoredAdaptiveBannerSize(int width, ScreenOrientation orientation) const = 0;
  virtual std::unique_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                            AdmobBannerPosition position) = 0;
  virtual std::unique_ptr<AdmobInterstitial> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<AdmobRewarded> CreateRewarded(const std::string& unitId) = 0;
  // Loads an app-open ad; `done` receives the ad or the error in a later frame.
  virtual void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation, AppOpenLoadCallback done) = 0;
};

}  // namespace sdk
