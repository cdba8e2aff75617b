#pragma once
// The one advertising manager: a persistent component that drives the three ad networks,
// keeps ads loaded ahead of need, shows them when game code asks, falls back from one unit or
// network to the next, covers the screen while the player waits for an ad, and hands rewards
// to the game after the frame in which they were granted. Game code reaches it only through
// `instance` and never talks to a network itself.
//
// Sections of the implementation:
//   ads_inapp_manager.cpp  registration, start-up, VideoAds listener, app-open permit,
//                          reward hand-off, waiting overlay, resume, destruction
//   ads_interstitial.cpp   interstitial load chain and ShowInterstitial
//   ads_banner.cpp         banner units and the Facebook banner fall-back
//   ads_app_open.cpp       app-open units and ShowAdIfAvailable
//   ads_rewarded.cpp       rewarded sources, the 5-second wait, GetReward
//   ads_links.cpp          outbound links (privacy policy, developer page, rating)
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "game/ads/admob_unit_slot.h"
#include "game/ads/reward_method.h"
#include "game/core/stores.h"
#include "sdk/ads/admob_network.h"
#include "sdk/ads/facebook_network.h"
#include "sdk/ads/video_ads_network.h"

namespace engine {
class GameObject;
}

namespace game {

class AdsInappManager : public engine::Component {
  ENGINE_COMPONENT(AdsInappManager)
 public:
  AdsInappManager() = default;
  AdsInappManager(const AdsInappManager& other);  // a copy is a fresh manager with the same settings
  ~AdsInappManager() override;

  static engine::Ref<AdsInappManager> instance;
  // Makes the manager's scene object (a root named "AdsInappManager") configured from the run's
  // ad configuration; a second one destroys itself when created.
  static engine::GameObject* Create();

  // ---- configured
  std::string admobBannerID, admobBanner2ID, admobRewardedID, admobAppOpenAdID, admobAppOpenAd2ID;
  std::string admobInterstitialID1, admobInterstitialID2, admobInterstitialID3;
  std::string videoAdsGameId, videoAdsInterStitialId, videoAdsRewardedId;
  std::string facebookBannerID, facebookInterstitialID, facebookRewardedID;
  bool usingRewardedAd = false;
  bool usingBannerAd = true;
  bool isUsingAdaptiveBanner = false;
  sdk::AdmobBannerPosition selectAdmobAdPosition = sdk::AdmobBannerPosition::Top;
  sdk::FacebookBannerPosition FacebookBannerPosition = sdk::FacebookBannerPosition::Custom;
  sdk::FacebookBannerSize FacebookBannerSize = sdk::FacebookBannerSize::Banner50;
  std::string LoadingAd, NoAdAvailable;    // overlay pictures (content paths)
  Stores selectStore = ConfiguredStore();  // publisher account whose pages the links open

  // ---- state
  // The numbered AdMob units, each under its documented names below.
  std::array<AdmobUnitSlot<sdk::AdmobInterstitial>, 3> interstitialUnits;
  std::array<AdmobUnitSlot<sdk::AdmobAppOpenAd>, 2> appOpenUnits;
  std::array<AdmobUnitSlot<sdk::AdmobBannerView>, 2> bannerUnits;
  std::unique_ptr<sdk::AdmobInterstitial>& interstitial = interstitialUnits[0].ad;
  std::unique_ptr<sdk::AdmobInterstitial>& interstitial2 = interstitialUnits[1].ad;
  std::unique_ptr<sdk::AdmobInterstitial>& interstitial3 = interstitialUnits[2].ad;
  bool& isInterstitial1Loading = interstitialUnits[0].flag;
  bool& isInterstitial2Loading = interstitialUnits[1].flag;
  bool& isInterstitial3Loading = interstitialUnits[2].flag;
  std::unique_ptr<sdk::AdmobAppOpenAd>& appOpenAd = appOpenUnits[0].ad;
  std::unique_ptr<sdk::AdmobAppOpenAd>& appOpenAd2 = appOpenUnits[1].ad;
  bool& isShowingAd = appOpenUnits[0].flag;
  bool& isShowingAd2 = appOpenUnits[1].flag;
  std::unique_ptr<sdk::AdmobBannerView>& bannerView = bannerUnits[0].ad;
  std::unique_ptr<sdk::AdmobBannerView>& bannerView2 = bannerUnits[1].ad;
  bool isLoadingRewarded = false, isWaitingForRewarded = false, isWaitingForNoAdAvailable = false;
  bool isVideoAdsInterstitialLoaded = false, isVideoAdsInterstitialLoading = false;
  bool isVideoAdsRewardedLoaded = false, isVideoAdsRewardedLoading = false;
  bool isFacebookRewardedLoaded = false, isFacebookRewardedLoading = false;
  bool isFacebookInterstitialLoaded = false, isFacebookInterstitalLoading = false;
  bool isBannerLoading = false, isBannerLoaded = false;
  int admobBannerRefreshMultiplier = 0;
  sdk::ScreenOrientation appOpenAdOrientation = sdk::ScreenOrientation::Portrait;
  std::string sName;  // reward name of the rewarded ad shown last
  bool isBannerShowing = false;
  std::unique_ptr<sdk::AdmobRewarded> rewardedAd;
  std::unique_ptr<sdk::FacebookAdView> adView;
  std::unique_ptr<sdk::FacebookInterstitial> facebook_interstital;
  std::unique_ptr<sdk::FacebookRewardedVideo> facebook_rewarded;
  bool showAppOpenAd = true, isAdmobInitialized = false, isVideoAdsInitialized = false;
  bool userGrantedReward = false;
  RewardMethod rewardMethod;  // run by the "BuyItem" reward; held weakly
  bool isDisplayingAd = false;

  // ---- interstitials (ads_interstitial.cpp)
  void ShowInterstitial();  // the game's request: half a second of loading picture, then the ad
  bool IsInterstitialReady() const;
  void RequestAdmobInterstitial();
  void RequestAdmobInterstitial2();
  void RequestAdmobInterstitial3();
  void LoadFacebookInterstitial();
  void ShowFacebookInterstitial();
  engine::Routine ShowingInterstitial();

  // ---- banners (ads_banner.cpp)
  void ShowBanner();  // a banner is wanted: shows the best one there is
  void HideBanner();
  void HideAdmobBanner();
  void ShowFacebookBanner();
  void HideFacebookBanner();
  void LoadFacebookBanner();
  void RequestAdmobBanner();
  void RequestAdmobBanner2();

  // ---- app-open ads (ads_app_open.cpp)
  void ShowAdIfAvailable();  // on resume
  void RequestAppOpenAd();
  void RequestAppOpenAd2();
  bool IsAdAvailableAppOpen() const { return appOpenUnits[0].ad != nullptr; }
  bool IsAdAvailableAppOpen2() const { return appOpenUnits[1].ad != nullptr; }

  // ---- rewarded ads (ads_rewarded.cpp)
  void FetchAndCheckRewardedAd(const std::string& rewardID);  // the game's request by reward name
  void ChecVideoRewardedORWait(const std::string& rewardID);
  engine::Routine Wait5SecondsForRewardedAd(std::string s);
  void ShowRewardedAd(const std::string& s);
  void GetReward();  // runs in the after-frame hand-off
  bool IsRewardedAvailable() const;
  bool isAdmobRewardedAdAvailable() const;
  void CheckAdmobRewarded();
  void RequestAdmobRewardedAd();
  void LoadFacebookRewarded();
  void ShowFacebookRewarded();

  // ---- outbound links (ads_links.cpp)
  void PrivacyPolicy();
  void MoreGames();
  void RateUs();

  // True while the waiting overlay covers the screen (the loading or the no-ad picture).
  bool WaitingOverlayShown() const { return isDisplayingAd || isWaitingForRewarded || isWaitingForNoAdAvailable; }

  // ---- start-up and shared steps (ads_inapp_manager.cpp)
  void InitializeGoogleAds();
  void InitializeVideoAds();
  void InitializeFacebookAds();
  void OnMobileAdsInitialized(const sdk::AdmobInitStatus& initializationStatus);
  void loadVideoInterstitialAd();
  void loadVideoRewardedAd();
  engine::Routine PermitAppOpenAdShow();

  // ---- engine callbacks
  void Awake() override;
  void Start() override;
  void OnGUI(engine::Gui& gui) override;
  void OnAfterFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  class Listener;  // the VideoAds listener: forwards to this manager while it lives
  friend class Listener;
  void OnInitializationComplete();
  void OnInitializationFailed(sdk::VideoAdsInitError error, const std::string& message);
  void OnVideoAdsAdLoaded(const std::string& adUnitId);
  void OnVideoAdsFailedToLoad(const std::string& adUnitId, sdk::VideoAdsLoadError error, const std::string& message);
  void OnVideoAdsShowFailure(const std::string& adUnitId, sdk::VideoAdsShowError error, const std::string& message);
  void OnVideoAdsShowComplete(const std::string& adUnitId, sdk::ShowCompletionState showCompletionState);
  // The numbered units' work, by unit index (0 is unit 1); the documented names below call it.
  void RequestInterstitialUnit(int unit);
  void InterstitialUnitClosed(int unit);
  void RequestAppOpenUnit(int unit);
  void AppOpenUnitDismissed(int unit);
  void AppOpenUnitLeft(int unit);  // failed to present
  void RequestBannerUnit(int unit);
  void BannerUnitFailedToLoad(int unit);
  // SDK object handlers (the sender is checked by For, the event arguments are not needed).
  void Interstitial1Loaded();
  void Interstitial2Loaded();
  void Interstitial3Loaded();
  void Interstitial1FailedToLoad();
  void Interstitial2FailedToLoad();
  void Interstitial3FailedToLoad();
  void HandleOnAdClosed();
  void HandleOnAdClosed2();
  void HandleOnAdClosed3();
  void AdmobBannerLoaded();
  void AdmobBannerFailedToLoad();
  void AdmobBanner2Loaded();
  void AdmobBanner2FailedToLoad();
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent();
  void HandleAdDidPresentFullScreenContent();
  void HandlePaidEvent() {}
  void HandleAdDidDismissFullScreenContent2();
  void HandleAdFailedToPresentFullScreenContent2();
  void HandleAdDidPresentFullScreenContent2();
  void HandlePaidEvent2() {}
  void RewardedAdLoaded();
  void RewardedAd1FailedToLoad();
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();
  // The three rewarded sources, as bits of rewardedShowsOpen.
  enum RewardSource { kAdmobReward = 1, kVideoAdsReward = 2, kFacebookReward = 4 };
  // A rewarded source reports its reward; accepted once per rewarded ad that source showed, so
  // a network that repeats itself never pays twice.
  void GrantReward(RewardSource source);
  // Wraps `step` (a member operation or a callable taking the manager) so that it runs only
  // while this manager lives and only for the object `holder` holds now (a field, or a callable
  // giving the slot of a numbered unit): an answer about a replaced or destroyed object is ignored.
  template <class H, class F>
  sdk::AdHandler For(H holder, F step);
  void DrawOverlay(engine::Gui& gui, const std::string& picture);
  // Shows a VideoAds placement with this manager as the show listener.
  void ShowVideoAds(const std::string& placementId);

  bool duplicate = false;        // a later copy, destroying itself: it starts nothing
  int rewardedShowsOpen = 0;     // sources whose shown rewarded ad has not yet granted or closed
  std::uint64_t onScreenAd = 0;  // Id of the AdMob full-screen object being shown, 0 for none
  // True while `ad` is the object on screen: it is never replaced under itself, since its
  // close (and reward) would be lost with it.
  template <class T>
  bool OnScreen(const std::unique_ptr<T>& ad) const {
    return ad && ad->Id() == onScreenAd;
  }
  // Shows an AdMob full-screen object, marking it as the one on screen.
  template <class T>
  void ShowOnScreen(T& ad) {
    onScreenAd = ad.Id();
    ad.Show();
  }
  void LeftScreen() { onScreenAd = 0; }
  std::shared_ptr<Listener> listener;
  sdk::AdmobNetwork* admob = nullptr;
  sdk::VideoAdsNetwork* videoAds = nullptr;
  sdk::FacebookNetwork* facebook = nullptr;
};

template <class H, class F>
sdk::AdHandler AdsInappManager::For(H holder, F step) {
  engine::Ref<AdsInappManager> me(this);
  return [me, holder, step](const sdk::AdEvent& e) {
    AdsInappManager* m = me.Get();
    if (!m) return;
    const auto& held = std::invoke(holder, *m);
    if (!held || held->Id() != e.sender) return;
    std::invoke(step, *m);
  };
}

}  // namespace game
