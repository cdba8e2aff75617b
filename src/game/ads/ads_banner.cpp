// Banners: AdMob unit 1, then unit 2 when it fails, then the Facebook banner (only with the
// adaptive switch), and AdMob again 25, 50 and 75 seconds after the first three Facebook
// failures. An AdMob view shows itself once loaded; a Facebook view only when shown.
#include "engine/backend.h"
#include "engine/game_object.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {

void AdsInappManager::RequestAdmobBanner() {
  if (!admob) return;
  bannerView.reset();
  const sdk::AdSize size = isUsingAdaptiveBanner
                               ? admob->AnchoredAdaptiveBannerSize(engine::kScreenWidth, appOpenAdOrientation)
                               : admob->StandardBannerSize();
  bannerView = admob->CreateBannerView(admobBannerID, size, selectAdmobAdPosition);
  bannerView->OnFailedToLoad(For(&AdsInappManager::bannerView, &AdsInappManager::AdmobBannerFailedToLoad));
  bannerView->OnLoaded(For(&AdsInappManager::bannerView, &AdsInappManager::AdmobBannerLoaded));
  bannerView->Load();  // last: a failure reported inside the call replaces the view
}

void AdsInappManager::AdmobBannerLoaded() {
  if (!isBannerShowing && bannerView) HideBanner();
}

void AdsInappManager::AdmobBannerFailedToLoad() {
  bannerView.reset();
  RequestAdmobBanner2();
}

void AdsInappManager::RequestAdmobBanner2() {
  if (!admob) return;
  bannerView2.reset();
  const sdk::AdSize size = isUsingAdaptiveBanner
                               ? admob->AnchoredAdaptiveBannerSize(engine::kScreenWidth, appOpenAdOrientation)
                               : admob->StandardBannerSize();
  bannerView2 = admob->CreateBannerView(admobBanner2ID, size, selectAdmobAdPosition);
  bannerView2->OnFailedToLoad(For(&AdsInappManager::bannerView2, &AdsInappManager::AdmobBanner2FailedToLoad));
  bannerView2->OnLoaded(For(&AdsInappManager::bannerView2, &AdsInappManager::AdmobBanner2Loaded));
  bannerView2->Load();
}

void AdsInappManager::AdmobBanner2Loaded() {
  if (!isBannerShowing && bannerView2) HideBanner();
}

void AdsInappManager::AdmobBanner2FailedToLoad() {
  bannerView2.reset();
  LoadFacebookBanner();
}

void AdsInappManager::LoadFacebookBanner() {
  if (!isUsingAdaptiveBanner || !facebook || !facebook->IsInitialized() || isBannerLoading || isBannerLoaded)
    return;
  if (adView && adView->IsValid()) adView->Dispose();
  adView = facebook->CreateAdView(facebookBannerID, FacebookBannerSize);
  adView->Register(gameObject()->name());
  using M = AdsInappManager;
  adView->OnLoaded(For(&M::adView, [](M& m) {
    m.isBannerLoading = false;
    m.isBannerLoaded = true;
    m.ShowFacebookBanner();
    if (!m.isBannerShowing) m.HideFacebookBanner();
  }));
  adView->OnFailed(For(&M::adView, [](M& m) {
    m.isBannerLoading = m.isBannerLoaded = false;
    if (m.admobBannerRefreshMultiplier > 2) return;  // after the third retry, none for the run
    ++m.admobBannerRefreshMultiplier;
    m.Invoke("RequestAdmobBanner", [&m] { m.RequestAdmobBanner(); }, 25.0f * m.admobBannerRefreshMultiplier);
  }));
  isBannerLoading = true;
  adView->LoadAd();
}

void AdsInappManager::ShowFacebookBanner() {
  if (!adView || !adView->IsValid() || !isBannerLoaded) return;
  HideAdmobBanner();
  adView->Show(FacebookBannerPosition);
}

void AdsInappManager::HideFacebookBanner() {
  if (!adView || !adView->IsValid()) return;
  // Hiding discards the view: showing it again needs a new load.
  adView->Dispose();
  adView.reset();
  isBannerLoading = false;
  isBannerLoaded = false;
}

void AdsInappManager::HideAdmobBanner() {
  if (bannerView) bannerView->Hide();
  if (bannerView2) bannerView2->Hide();
}

void AdsInappManager::ShowBanner() {
  isBannerShowing = true;
  if (bannerView) {
    bannerView->Show();
    HideFacebookBanner();
    if (bannerView2) bannerView2->Hide();
  } else if (bannerView2) {
    bannerView2->Show();
    HideFacebookBanner();
  } else if (isBannerLoaded) {
    ShowFacebookBanner();
  } else {
    LoadFacebookBanner();  // it shows itself once loaded
  }
}

void AdsInappManager::HideBanner() {
  isBannerShowing = false;
  if (bannerView) bannerView->Hide();
  if (bannerView2) bannerView2->Hide();
  HideFacebookBanner();
}

}  // namespace game
