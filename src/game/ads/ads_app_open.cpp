// App-open ads: unit 1 loaded after start-up and after every dismissal, unit 2 when unit 1
// fails to load; one is shown on resume unless another full-screen ad has just been on screen.
#include "game/ads/ads_inapp_manager.h"

namespace game {

void AdsInappManager::RequestAppOpenAd() { RequestAppOpenUnit(0); }
void AdsInappManager::RequestAppOpenAd2() { RequestAppOpenUnit(1); }

void AdsInappManager::RequestAppOpenUnit(int unit) {
  if (!admob) return;
  engine::Ref<AdsInappManager> me(this);
  admob->LoadAppOpenAd(unit == 0 ? admobAppOpenAdID : admobAppOpenAd2ID, appOpenAdOrientation,
                       [me, unit](std::unique_ptr<sdk::AdmobAppOpenAd> ad, const sdk::AdError* error) {
                         AdsInappManager* m = me.Get();
                         if (!m) return;
                         if (error) {
                           if (unit == 0) m->RequestAppOpenAd2();  // unit 2 stands in; after it, nothing
                           return;
                         }
                         // An ad on screen is never replaced under itself (its dismissal would be lost).
                         std::unique_ptr<sdk::AdmobAppOpenAd>& held = m->appOpenUnits[unit].ad;
                         if (m->OnScreen(held)) return;
                         held = std::move(ad);
                       });
}

void AdsInappManager::ShowAdIfAvailable() {
  if (!showAppOpenAd || isShowingAd || isShowingAd2) return;
  using M = AdsInappManager;
  using Step = void (M::*)();
  // Each unit's own documented handlers: dismissed, failed to present, presented, paid.
  static constexpr Step kHandlers[2][4] = {
      {&M::HandleAdDidDismissFullScreenContent, &M::HandleAdFailedToPresentFullScreenContent,
       &M::HandleAdDidPresentFullScreenContent, &M::HandlePaidEvent},
      {&M::HandleAdDidDismissFullScreenContent2, &M::HandleAdFailedToPresentFullScreenContent2,
       &M::HandleAdDidPresentFullScreenContent2, &M::HandlePaidEvent2}};
  const int unit = appOpenAd ? 0 : appOpenAd2 ? 1 : -1;  // unit 1 first
  if (unit < 0) return;
  sdk::AdmobAppOpenAd& ad = *appOpenUnits[unit].ad;
  auto held = [unit](M& m) -> const std::unique_ptr<sdk::AdmobAppOpenAd>& { return m.appOpenUnits[unit].ad; };
  ad.OnDismissed(For(held, kHandlers[unit][0]));
  ad.OnFailedToPresent(For(held, kHandlers[unit][1]));
  ad.OnPresented(For(held, kHandlers[unit][2]));
  ad.OnPaid(For(held, kHandlers[unit][3]));
  showAppOpenAd = false;
  ShowOnScreen(ad);  // last: a failure reported inside the call destroys the ad
}

void AdsInappManager::HandleAdDidDismissFullScreenContent() { AppOpenUnitDismissed(0); }
void AdsInappManager::HandleAdDidDismissFullScreenContent2() { AppOpenUnitDismissed(1); }
void AdsInappManager::HandleAdFailedToPresentFullScreenContent() { AppOpenUnitLeft(0); }
void AdsInappManager::HandleAdFailedToPresentFullScreenContent2() { AppOpenUnitLeft(1); }
void AdsInappManager::HandleAdDidPresentFullScreenContent() { isShowingAd = true; }
void AdsInappManager::HandleAdDidPresentFullScreenContent2() { isShowingAd2 = true; }

void AdsInappManager::AppOpenUnitDismissed(int unit) {
  AppOpenUnitLeft(unit);
  appOpenUnits[unit].flag = false;
  RequestAppOpenAd();  // unit 1, whichever unit was dismissed
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::AppOpenUnitLeft(int unit) {
  appOpenUnits[unit].ad.reset();
  LeftScreen();
}

}  // namespace game
