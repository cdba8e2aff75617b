// Interstitials: three AdMob units, the VideoAds placement and the Facebook interstitial, kept
// loaded through a chain that passes a failed or busy request on to the next source:
//   unit 1 -> unit 2 -> Facebook -> unit 3 (end). The VideoAds placement loads on its own.
#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {
namespace {
template <class T>
bool Loaded(const std::unique_ptr<T>& ad) {
  return ad && ad->IsLoaded();
}
}  // namespace

void AdsInappManager::RequestAdmobInterstitial() { RequestInterstitialUnit(0); }
void AdsInappManager::RequestAdmobInterstitial2() { RequestInterstitialUnit(1); }
void AdsInappManager::RequestAdmobInterstitial3() { RequestInterstitialUnit(2); }

void AdsInappManager::RequestInterstitialUnit(int unit) {
  using M = AdsInappManager;
  using Step = void (M::*)();
  // Each unit's own documented handlers.
  static constexpr Step kLoaded[] = {&M::Interstitial1Loaded, &M::Interstitial2Loaded, &M::Interstitial3Loaded};
  static constexpr Step kFailed[] = {&M::Interstitial1FailedToLoad, &M::Interstitial2FailedToLoad,
                                     &M::Interstitial3FailedToLoad};
  static constexpr Step kClosed[] = {&M::HandleOnAdClosed, &M::HandleOnAdClosed2, &M::HandleOnAdClosed3};
  const std::string* const ids[] = {&admobInterstitialID1, &admobInterstitialID2, &admobInterstitialID3};
  AdmobUnitSlot<sdk::AdmobInterstitial>& slot = interstitialUnits[unit];
  if (!admob || Loaded(slot.ad)) return;
  // A unit whose ad is on screen counts as busy: its object must stay until it closes. A busy
  // unit 1 passes the request on to unit 2, unit 2 to the Facebook interstitial; unit 3 does nothing.
  if (slot.flag || OnScreen(slot.ad)) {
    if (unit == 0) RequestAdmobInterstitial2();
    if (unit == 1) LoadFacebookInterstitial();
    return;
  }
  slot.flag = true;
  slot.ad = admob->CreateInterstitial(*ids[unit]);
  auto held = [unit](M& m) -> const std::unique_ptr<sdk::AdmobInterstitial>& { return m.interstitialUnits[unit].ad; };
  slot.ad->OnLoaded(For(held, kLoaded[unit]));
  slot.ad->OnFailedToLoad(For(held, kFailed[unit]));
  slot.ad->OnClosed(For(held, kClosed[unit]));
  slot.ad->OnFailedToShow(For(held, &M::LeftScreen));
  slot.ad->Load();  // last: a failure reported inside the call may replace the object
}

void AdsInappManager::Interstitial1Loaded() { isInterstitial1Loading = false; }
void AdsInappManager::Interstitial2Loaded() { isInterstitial2Loading = false; }
void AdsInappManager::Interstitial3Loaded() { isInterstitial3Loading = false; }

void AdsInappManager::Interstitial1FailedToLoad() {
  isInterstitial1Loading = false;
  RequestAdmobInterstitial2();
}

void AdsInappManager::Interstitial2FailedToLoad() {
  isInterstitial2Loading = false;
  LoadFacebookInterstitial();
}

void AdsInappManager::Interstitial3FailedToLoad() { isInterstitial3Loading = false; }

void AdsInappManager::HandleOnAdClosed() { InterstitialUnitClosed(0); }
void AdsInappManager::HandleOnAdClosed2() { InterstitialUnitClosed(1); }
void AdsInappManager::HandleOnAdClosed3() { InterstitialUnitClosed(2); }

// Why: every close asks for unit 1 again, whichever unit closed; units 2 and 3 reload only
// through the chain.
void AdsInappManager::InterstitialUnitClosed(int unit) {
  interstitialUnits[unit].ad.reset();
  LeftScreen();
  isDisplayingAd = false;
  RequestAdmobInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::LoadFacebookInterstitial() {
  if (!facebook || !facebook->IsInitialized() || isFacebookInterstitalLoading || isFacebookInterstitialLoaded) return;
  // A held object (closed, failed or never shown) is disposed before the new one replaces it.
  if (facebook_interstital) facebook_interstital->Dispose();
  facebook_interstital = facebook->CreateInterstitial(facebookInterstitialID);
  facebook_interstital->Register(gameObject()->name());
  using M = AdsInappManager;
  facebook_interstital->OnLoaded(For(&M::facebook_interstital, [](M& m) {
    m.isFacebookInterstitialLoaded = true;
    m.isFacebookInterstitalLoading = false;
  }));
  facebook_interstital->OnFailed(For(&M::facebook_interstital, [](M& m) {
    m.isFacebookInterstitialLoaded = m.isFacebookInterstitalLoading = false;
    m.RequestAdmobInterstitial3();
  }));
  facebook_interstital->OnClosed(For(&M::facebook_interstital, [](M& m) {
    // Unlike the AdMob closes, this neither clears the loading picture nor starts a permit.
    m.facebook_interstital->Dispose();
    m.facebook_interstital.reset();
    m.RequestAdmobInterstitial();
  }));
  facebook_interstital->OnScreenDestroyed(For(&M::facebook_interstital, [](M& m) { m.RequestAdmobInterstitial(); }));
  isFacebookInterstitalLoading = true;
  facebook_interstital->LoadAd();
}

void AdsInappManager::ShowFacebookInterstitial() {
  if (!isFacebookInterstitialLoaded) return;
  isFacebookInterstitialLoaded = false;
  if (facebook_interstital) facebook_interstital->Show();
}

bool AdsInappManager::IsInterstitialReady() const {
  return Loaded(interstitial) || isVideoAdsInterstitialLoaded || isFacebookInterstitialLoaded ||
         Loaded(interstitial2) || Loaded(interstitial3);
}

void AdsInappManager::ShowInterstitial() {
  if (IsInterstitialReady()) {
    isDisplayingAd = true;
    StartCoroutine(ShowingInterstitial());
    return;
  }
  // Nothing is shown now, and the request is not remembered: a later load waits for the next call.
  if (isAdmobInitialized) RequestAdmobInterstitial();
  if (isVideoAdsInitialized) loadVideoInterstitialAd();
}

engine::Routine AdsInappManager::ShowingInterstitial() {
  // Real time: a stopped game clock does not hold the loading picture up.
  co_await engine::WaitForSecondsRealtime(0.5f);
  isDisplayingAd = false;
  showAppOpenAd = false;
  if (Loaded(interstitial)) ShowOnScreen(*interstitial);
  else if (Loaded(interstitial2)) ShowOnScreen(*interstitial2);
  else if (isVideoAdsInterstitialLoaded && videoAds) ShowVideoAds(videoAdsInterStitialId);
  else if (isFacebookInterstitialLoaded) ShowFacebookInterstitial();
  else if (Loaded(interstitial3)) ShowOnScreen(*interstitial3);
}

}  // namespace game
