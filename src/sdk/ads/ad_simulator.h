#pragma once
// Desktop stand-ins for the three ad networks. One AdSimulator serves all three interfaces;
// it never uses threads or clocks of its own: the frame loop calls Pump(realTimeSeconds) once
// per frame and every callback is delivered from inside Pump, at the earliest in the Pump
// after the call that asked for it.
//
// Text commands (Command(); the runner forwards its "ads ..." lines here; the leading "ads"
// is optional). <network> is admob, videoads, facebook or * (all three). <unit> is a unit or
// placement id, the manager's field naming it (e.g. admobInterstitialID2), or * for every
// unit of the network including its defaults. <s> is seconds, 0 to kMaxAdSeconds (a day).
// Changes apply to requests made afterwards.
//
//   ads <network> <unit> fill on|off        loads are filled / fail with the unit's error
//   ads <network> <unit> error <text...>    error text of a failed load
//   ads <network> <unit> latency <s>        seconds from a load request to its answer
//   ads <network> <unit> showfail on|off    shows fail (AdMob/VideoAds: a failure callback;
//                                           Facebook: Show() returns false)
//   ads <network> <unit> showerror <text...>
//   ads <network> <unit> reward on|off|unknown   a rewarded ad watched to the end grants its
//                                           reward / is reported skipped / third state
//   ads <network> <unit> duration <s>       a shown ad closes by itself after this (0: never)
//   ads <network> <unit> twice on|off       every callback arrives twice
//   ads <network> <unit> twicegap <s>       the copy arrives this much later (0: same frame)
//   ads <network> <unit> never on|off       no callback arrives; loads stay loading for ever
//   ads <network> <unit> sync on|off        failure callbacks arrive inside the requesting call
//   ads <network> <unit> late on|off        callbacks still arrive after the object was destroyed
//   ads <network> init ok|fail [message...] outcome of initialisations started afterwards
//   ads <network> init latency <s> | twice on|off | never on|off
//   ads admob adapter <name> ready|notready adds or changes an adapter (report order kept)
//   ads admob adapters none                 clears the adapter list
//   ads close     the full-screen ad on screen ends, watched to the end
//   ads skip      the full-screen ad on screen is closed before its end (no reward)
//   ads kill      the ad's screen is torn down without a close (Facebook: "screen destroyed";
//                 the other networks report nothing)
//   ads click     the ad on screen is clicked
//   ads reset     every setting back to the configuration the simulator was made with
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/admob_network.h"
#include "sdk/ads/ads_config.h"
#include "sdk/ads/facebook_network.h"
#include "sdk/ads/video_ads_network.h"

namespace sdk {

class SimCore;

struct CommandResult {
  bool ok = true;
  std::string message;  // what changed, or what was wrong
};

class AdSimulator {
 public:
  // `aliases` lets commands name units by the manager's field names (AdManagerSettings).
  explicit AdSimulator(SimSettings settings, std::vector<std::pair<std::string, std::string>> aliases = {});
  ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  // Once per frame: advances the simulator to `realTimeSeconds` (monotonic, seconds since the
  // game started) and delivers every callback that has come due.
  void Pump(double realTimeSeconds);
  double Now() const;

  AdmobNetwork& Admob();
  VideoAdsNetwork& VideoAds();
  FacebookNetwork& Facebook();

  // Runs one text command (grammar above). A bad command is logged in one line and changes
  // nothing.
  CommandResult Command(std::string_view line);
  // Reads a command's words without running it (no simulator needed): not ok, saying why, for
  // any command Command() would refuse whatever the state. Whether an ad is on screen or the
  // configuration names the unit is only known when it runs.
  static CommandResult Check(std::string_view line);

  // The ad's close control: ends the ad on screen (watched to the end or cut short).
  void CloseShownAd(bool watchedToEnd);
  // A tap on the ad on screen: the network hears a click (nothing opens on the desktop).
  void ClickShownAd();

  std::optional<ShownAd> OnScreen() const;
  bool ShowingAd() const;  // a full-screen ad is on screen (OnScreen() without the copy)
  // Since the last call, in order: true when a full-screen ad came on the screen, false when it
  // went off. On a phone the game is paused under such an ad and resumed when it goes.
  std::vector<bool> TakeScreenChanges();
  std::vector<VisibleBanner> Banners() const;
  AdInspection Inspect() const;
  // The settings in force now (configuration plus every command since).
  const SimSettings& Settings() const;

 private:
  std::shared_ptr<SimCore> core;
  std::unique_ptr<AdmobNetwork> admob;
  std::unique_ptr<VideoAdsNetwork> videoAds;
  std::unique_ptr<FacebookNetwork> facebook;
};

}  // namespace sdk
