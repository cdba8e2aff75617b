// Interstitials: three AdMob units, the VideoAds placement and the Facebook interstitial, kept
// loaded through a chain that passes a failed or busy request on to the next source:
//   unit 1 -> unit 2 -> Facebook -> unit 3 (end). The VideoAds placement loads on its own.
#include "engine/routine.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {
namespace {
template <class T>
bool Loaded(const std::unique_ptr<T>& ad) {
  return ad && ad->IsLoaded();
}
}  // namespace

void AdsInappManager::RequestAdmobInterstitial() {
  if (!admob || Loaded(interstitial)) return;
  // A unit whose ad is on screen counts as busy: its object must stay until it closes.
  if (isInterstitial1Loading || OnScreen(interstitial)) {
    RequestAdmobInterstitial2();
    return;
  }
  isInterstitial1Loading = true;
  interstitial = admob->CreateInterstitial(admobInterstitialID1);
  interstitial->OnLoaded(For(&AdsInappManager::interstitial, &AdsInappManager::Interstitial1Loaded));
  interstitial->OnFailedToLoad(For(&AdsInappManager::interstitial, &AdsInappManager::Interstitial1FailedToLoad));
  interstitial->OnClosed(For(&AdsInappManager::interstitial, &AdsInappManager::HandleOnAdClosed));
  interstitial->OnFailedToShow(For(&AdsInappManager::interstitial, &AdsInappManager::LeftScreen));
  interstitial->Load();  // last: a failure reported inside the call may replace the object
}

void AdsInappManager::RequestAdmobInterstitial2() {
  if (!admob || Loaded(interstitial2)) return;
  if (isInterstitial2Loading || OnScreen(interstitial2)) {
    LoadFacebookInterstitial();
    return;
  }
  isInterstitial2Loading = true;
  interstitial2 = admob->CreateInterstitial(admobInterstitialID2);
  interstitial2->OnLoaded(For(&AdsInappManager::interstitial2, &AdsInappManager::Interstitial2Loaded));
  interstitial2->OnFailedToLoad(For(&AdsInappManager::interstitial2, &AdsInappManager::Interstitial2FailedToLoad));
  interstitial2->OnClosed(For(&AdsInappManager::interstitial2, &AdsInappManager::HandleOnAdClosed2));
  interstitial2->OnFailedToShow(For(&AdsInappManager::interstitial2, &AdsInappManager::LeftScreen));
  interstitial2->Load();
}

void AdsInappManager::RequestAdmobInterstitial3() {
  if (!admob || Loaded(interstitial3) || isInterstitial3Loading || OnScreen(interstitial3)) return;
  isInterstitial3Loading = true;
  interstitial3 = admob->CreateInterstitial(admobInterstitialID3);
  interstitial3->OnLoaded(For(&AdsInappManager::interstitial3, &AdsInappManager::Interstitial3Loaded));
  interstitial3->OnFailedToLoad(For(&AdsInappManager::interstitial3, &AdsInappManager::Interstitial3FailedToLoad));
  interstitial3->OnClosed(For(&AdsInappManager::interstitial3, &AdsInappManager::HandleOnAdClosed3));
  interstitial3->OnFailedToShow(For(&AdsInappManager::interstitial3, &AdsInappManager::LeftScreen));
  interstitial3->Load();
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

// Why: every close asks for unit 1 again, whichever unit closed; units 2 and 3 reload only
// through the chain.
void AdsInappManager::HandleOnAdClosed() {
  interstitial.reset();
  LeftScreen();
  isDisplayingAd = false;
  RequestAdmobInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleOnAdClosed2() {
  interstitial2.reset();
  LeftScreen();
  isDisplayingAd = false;
  RequestAdmobInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::HandleOnAdClosed3() {
  interstitial3.reset();
  LeftScreen();
  isDisplayingAd = false;
  RequestAdmobInterstitial();
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::LoadFacebookInterstitial() {
  if (!facebook || !facebook->IsInitialized() || isFacebookInterstitalLoading || isFacebookInterstitialLoaded)
    return;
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
