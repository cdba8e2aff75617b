// Rewarded ads: the AdMob unit (loaded on first demand and after every close), the VideoAds
// placement (loaded when VideoAds is ready) and the Facebook video (when the AdMob unit fails).
// With nothing loaded the player waits 5 seconds under the loading picture, then sees the ad
// or 1.5 seconds of the no-ad picture. Rewards reach the game only in the after-frame hand-off.
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/economy/store_manager.h"
#include "game/menu/main_menu_manager.h"

namespace game {

bool AdsInappManager::isAdmobRewardedAdAvailable() const { return rewardedAd && rewardedAd->IsLoaded(); }

bool AdsInappManager::IsRewardedAvailable() const { return isAdmobRewardedAdAvailable() || isVideoAdsRewardedLoaded; }

void AdsInappManager::CheckAdmobRewarded() {
  if (isAdmobInitialized && !isLoadingRewarded) RequestAdmobRewardedAd();
}

void AdsInappManager::RequestAdmobRewardedAd() {
  if (!admob || isAdmobRewardedAdAvailable() || OnScreen(rewardedAd)) return;
  isLoadingRewarded = true;
  rewardedAd = admob->CreateRewarded(admobRewardedID);
  using M = AdsInappManager;
  rewardedAd->OnEarnedReward(For(&M::rewardedAd, &M::HandleUserEarnedReward));
  rewardedAd->OnClosed(For(&M::rewardedAd, &M::HandleRewardedAdClosed));
  rewardedAd->OnFailedToLoad(For(&M::rewardedAd, &M::RewardedAd1FailedToLoad));
  rewardedAd->OnLoaded(For(&M::rewardedAd, &M::RewardedAdLoaded));
  rewardedAd->OnFailedToShow(For(&M::rewardedAd, [](M& m) {
    m.LeftScreen();
    m.rewardedShowsOpen &= ~kAdmobReward;
  }));
  rewardedAd->Load();  // last: a failure reported inside the call may replace the object
}

void AdsInappManager::RewardedAdLoaded() { isLoadingRewarded = false; }

void AdsInappManager::RewardedAd1FailedToLoad() {
  isLoadingRewarded = false;
  LoadFacebookRewarded();
}

void AdsInappManager::HandleUserEarnedReward() { GrantReward(kAdmobReward); }

void AdsInappManager::HandleRewardedAdClosed() {
  rewardedAd.reset();
  LeftScreen();
  rewardedShowsOpen &= ~kAdmobReward;
  RequestAdmobRewardedAd();  // the next ad loads at once; no app-open permit here
}

void AdsInappManager::LoadFacebookRewarded() {
  if (!facebook || !facebook->IsInitialized() || isFacebookRewardedLoaded || isFacebookRewardedLoading) return;
  if (facebook_rewarded) facebook_rewarded->Dispose();  // disposed before the new one replaces it
  facebook_rewarded = facebook->CreateRewardedVideo(facebookRewardedID);
  facebook_rewarded->Register(gameObject()->name());
  using M = AdsInappManager;
  facebook_rewarded->OnLoaded(For(&M::facebook_rewarded, [](M& m) {
    m.isFacebookRewardedLoaded = true;
    m.isFacebookRewardedLoading = false;
  }));
  facebook_rewarded->OnFailed(
      For(&M::facebook_rewarded, [](M& m) { m.isFacebookRewardedLoaded = m.isFacebookRewardedLoading = false; }));
  facebook_rewarded->OnClosed(For(&M::facebook_rewarded, [](M& m) {
    // Closing pays the reward whether or not the video was watched to its end.
    m.isFacebookRewardedLoaded = m.isFacebookRewardedLoading = false;
    m.facebook_rewarded->Dispose();
    m.facebook_rewarded.reset();
    m.GrantReward(kFacebookReward);
    m.RequestAdmobRewardedAd();
  }));
  isFacebookRewardedLoading = true;
  facebook_rewarded->LoadAd();
}

void AdsInappManager::ShowFacebookRewarded() {
  if (!isFacebookRewardedLoaded) {
    LoadFacebookRewarded();
    return;
  }
  isFacebookRewardedLoaded = false;
  if (facebook_rewarded) facebook_rewarded->Show();
}

void AdsInappManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
  if (isAdmobRewardedAdAvailable()) {
    ShowRewardedAd(rewardID);
    return;
  }
  if (!isLoadingRewarded && isAdmobInitialized) RequestAdmobRewardedAd();
  ChecVideoRewardedORWait(rewardID);
}

void AdsInappManager::ChecVideoRewardedORWait(const std::string& rewardID) {
  if (isVideoAdsRewardedLoaded || isFacebookRewardedLoaded) {
    ShowRewardedAd(rewardID);
    return;
  }
  // A request during a running wait is dropped; the wait keeps its own reward name.
  if (!isWaitingForRewarded) StartCoroutine(Wait5SecondsForRewardedAd(rewardID));
}

engine::Routine AdsInappManager::Wait5SecondsForRewardedAd(std::string s) {
  isWaitingForRewarded = true;  // runs inside StartCoroutine: set before the request returns
  co_await engine::WaitForSeconds(5);
  isWaitingForRewarded = false;
  // The VideoAds placement is not looked at here.
  if (isAdmobRewardedAdAvailable() || isFacebookRewardedLoaded) {
    ShowRewardedAd(s);
    co_return;
  }
  isWaitingForNoAdAvailable = true;
  co_await engine::WaitForSeconds(1.5f);
  isWaitingForNoAdAvailable = false;
}

void AdsInappManager::ShowRewardedAd(const std::string& s) {
  sName = s;
  if (isAdmobRewardedAdAvailable()) {
    rewardedShowsOpen |= kAdmobReward;
    ShowOnScreen(*rewardedAd);
    showAppOpenAd = false;
  } else if (isVideoAdsRewardedLoaded && videoAds) {
    rewardedShowsOpen |= kVideoAdsReward;
    ShowVideoAds(videoAdsRewardedId);
    showAppOpenAd = false;
  } else if (isFacebookRewardedLoaded) {
    rewardedShowsOpen |= kFacebookReward;
    ShowFacebookRewarded();
  } else {
    StartCoroutine(PermitAppOpenAdShow());
  }
}

void AdsInappManager::GetReward() {
  if (sName == "BuyItem") {
    rewardMethod();  // nothing when unset or when the asking item button is gone
    return;
  }
  if (sName == "500Coins") {
    engine::Log("Started");
    StoreManager::showPopupPanel();
    MainMenuManager::AddCash(500);
    engine::Log("Ended");
  }
}

}  // namespace game
