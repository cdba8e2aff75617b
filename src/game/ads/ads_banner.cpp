// Banners: AdMob unit 1, then unit 2 when it fails, then the Facebook banner (only with the
// adaptive switch), and AdMob again 25, 50 and 75 seconds after the first three Facebook
// failures. An AdMob view shows itself once loaded; a Facebook view only when shown.
#include "engine/backend.h"
#include "engine/game_object.h"
#include "game/ads/ads_inapp_manager.h"

namespace game {

void AdsInappManager::RequestAdmobBanner() { RequestBannerUnit(0); }
void AdsInappManager::RequestAdmobBanner2() { RequestBannerUnit(1); }

void AdsInappManager::RequestBannerUnit(int unit) {
  if (!admob) return;
  using M = AdsInappManager;
  using Step = void (M::*)();
  // Each unit's own documented handlers.
  static constexpr Step kFailed[] = {&M::AdmobBannerFailedToLoad, &M::AdmobBanner2FailedToLoad};
  static constexpr Step kLoaded[] = {&M::AdmobBannerLoaded, &M::AdmobBanner2Loaded};
  std::unique_ptr<sdk::AdmobBannerView>& view = bannerUnits[unit].ad;
  view.reset();
  const sdk::AdSize size = isUsingAdaptiveBanner
                               ? admob->AnchoredAdaptiveBannerSize(engine::kScreenWidth, appOpenAdOrientation)
                               : admob->StandardBannerSize();
  view = admob->CreateBannerView(unit == 0 ? admobBannerID : admobBanner2ID, size, selectAdmobAdPosition);
  auto held = [unit](M& m) -> const std::unique_ptr<sdk::AdmobBannerView>& { return m.bannerUnits[unit].ad; };
  view->OnFailedToLoad(For(held, kFailed[unit]));
  view->OnLoaded(For(held, kLoaded[unit]));
  view->Load();  // last: a failure reported inside the call replaces the view
}

void AdsInappManager::AdmobBannerLoaded() {
  if (!isBannerShowing && bannerView) HideBanner();
}

void AdsInappManager::AdmobBanner2Loaded() {
  if (!isBannerShowing && bannerView2) HideBanner();
}

void AdsInappManager::AdmobBannerFailedToLoad() { BannerUnitFailedToLoad(0); }
void AdsInappManager::AdmobBanner2FailedToLoad() { BannerUnitFailedToLoad(1); }

// Unit 1 falls back to unit 2, unit 2 to the Facebook banner.
void AdsInappManager::BannerUnitFailedToLoad(int unit) {
  bannerUnits[unit].ad.reset();
  if (unit == 0) RequestAdmobBanner2();
  else LoadFacebookBanner();
}

void AdsInappManager::LoadFacebookBanner() {
  if (!isUsingAdaptiveBanner || !facebook || !facebook->IsInitialized() || isBannerLoading || isBannerLoaded) return;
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
    m.Invoke(
        "RequestAdmobBanner", [&m] { m.RequestAdmobBanner(); }, 25.0f * m.admobBannerRefreshMultiplier);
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
