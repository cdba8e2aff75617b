#pragma once
// The runner's "ads ..." command and the dump's "ads" section (the ad inspector).
//   ads call ShowInterstitial | ShowBanner | HideBanner | ShowAdIfAvailable
//   ads call FetchAndCheckRewardedAd <reward name>   the manager's operations, as game code calls them
//   ads manager <field> <value>      a configured field of the manager not yet created
//   ads ...                          anything else goes to the ad stand-ins (sdk/ads/ad_simulator.h)
namespace app {

// Registers both; call once before a scenario script is loaded.
void RegisterAdsRunnerHooks();

}  // namespace app
