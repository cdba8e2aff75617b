// App-open ads: unit 1 loaded after start-up and after every dismissal, unit 2 when unit 1
// fails to load; one is shown on resume unless another full-screen ad has just been on screen.
#include "game/ads/ads_inapp_manager.h"

namespace game {

void AdsInappManager::RequestAppOpenAd() {
  if (!admob) return;
  engine::Ref<AdsInappManager> me(this);
  admob->LoadAppOpenAd(admobAppOpenAdID, appOpenAdOrientation,
                       [me](std::unique_ptr<sdk::AdmobAppOpenAd> ad, const sdk::AdError* error) {
                         AdsInappManager* m = me.Get();
                         if (!m) return;
                         if (error) {
                           m->RequestAppOpenAd2();
                           return;
                         }
                         // An ad on screen is never replaced under itself (its dismissal would be lost).
                         if (m->OnScreen(m->appOpenAd)) return;
                         m->appOpenAd = std::move(ad);
                       });
}

void AdsInappManager::RequestAppOpenAd2() {
  if (!admob) return;
  engine::Ref<AdsInappManager> me(this);
  admob->LoadAppOpenAd(admobAppOpenAd2ID, appOpenAdOrientation,
                       [me](std::unique_ptr<sdk::AdmobAppOpenAd> ad, const sdk::AdError* error) {
                         AdsInappManager* m = me.Get();
                         if (!m || error) return;
                         if (m->OnScreen(m->appOpenAd2)) return;
                         m->appOpenAd2 = std::move(ad);
                       });
}

void AdsInappManager::ShowAdIfAvailable() {
  if (!showAppOpenAd || isShowingAd || isShowingAd2) return;
  using M = AdsInappManager;
  sdk::AdmobAppOpenAd* ad = nullptr;
  if (appOpenAd) {
    ad = appOpenAd.get();
    ad->OnDismissed(For(&M::appOpenAd, &M::HandleAdDidDismissFullScreenContent));
    ad->OnFailedToPresent(For(&M::appOpenAd, &M::HandleAdFailedToPresentFullScreenContent));
    ad->OnPresented(For(&M::appOpenAd, &M::HandleAdDidPresentFullScreenContent));
    ad->OnPaid(For(&M::appOpenAd, &M::HandlePaidEvent));
  } else if (appOpenAd2) {
    ad = appOpenAd2.get();
    ad->OnDismissed(For(&M::appOpenAd2, &M::HandleAdDidDismissFullScreenContent2));
    ad->OnFailedToPresent(For(&M::appOpenAd2, &M::HandleAdFailedToPresentFullScreenContent2));
    ad->OnPresented(For(&M::appOpenAd2, &M::HandleAdDidPresentFullScreenContent2));
    ad->OnPaid(For(&M::appOpenAd2, &M::HandlePaidEvent2));
  } else {
    return;
  }
  showAppOpenAd = false;
  ShowOnScreen(*ad);  // last: a failure reported inside the call destroys the ad
}

void AdsInappManager::HandleAdDidDismissFullScreenContent() {
  appOpenAd.reset();
  LeftScreen();
  isShowingAd = false;
  RequestAppOpenAd();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleAdFailedToPresentFullScreenContent() {
  appOpenAd.reset();
  LeftScreen();
}

void AdsInappManager::HandleAdDidPresentFullScreenContent() { isShowingAd = true; }

void AdsInappManager::HandleAdDidDismissFullScreenContent2() {
  appOpenAd2.reset();
  LeftScreen();
  isShowingAd2 = false;
  RequestAppOpenAd();  // unit 1 in both cases
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleAdFailedToPresentFullScreenContent2() {
  appOpenAd2.reset();
  LeftScreen();
}

void AdsInappManager::HandleAdDidPresentFullScreenContent2() { isShowingAd2 = true; }

}  // namespace game
