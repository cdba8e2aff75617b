#pragma once
// One numbered AdMob unit that the advertising manager holds (interstitial units 1 to 3,
// app-open units 1 and 2, banner units 1 and 2): the unit's object, empty until it is requested
// (interstitials, banners) or has loaded (app-open ads), and the one flag its format keeps per
// unit. The manager's documented per-unit names (`interstitial2`, `isInterstitial2Loading`,
// `isShowingAd2`, ...) refer to these slots.
#include <memory>

namespace game {

template <class Ad>
struct AdmobUnitSlot {
  std::unique_ptr<Ad> ad;
  // Interstitials: a load of the unit is under way. App-open ads: the unit's ad is on screen.
  // Banners: unused.
  bool flag = false;
};

}  // namespace game
