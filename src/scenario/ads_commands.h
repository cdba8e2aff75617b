#pragma once
// The runner's ad commands and the dump's "ads" section (the ad inspector).
//   wait-ad [TIMEOUT]                waits until a full-screen ad is on screen
//   tap-ad close | body [UNDER]      taps the ad on screen as a player does: its close control, or the
//                                    ad itself (at the centre, or over the game control UNDER)
//   ads call ShowInterstitial | ShowBanner | HideBanner | ShowAdIfAvailable
//   ads call FetchAndCheckRewardedAd <reward name>   the manager's operations, as game code calls them
//   ads manager <field> <value>      a configured field of the manager not yet created
//   ads ...                          anything else goes to the ad stand-ins (sdk/ads/ad_simulator.h)
namespace scenario {

// Registers the commands and the section; call once before a scenario script is loaded.
void RegisterAdsRunnerHooks();

}  // namespace scenario
