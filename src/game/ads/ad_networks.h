#pragma once
// The run's ad networks: the desktop stand-ins made once per run from content/config/ads.json,
// pumped on the frame loop (so every SDK callback arrives there, before Update), and the
// configuration the advertising manager is built with. Game code reaches the networks only
// through the advertising manager.
#include <string>
#include <vector>

#include "engine/world.h"
#include "sdk/ads/ad_simulator.h"
#include "sdk/ads/ads_config.h"

namespace game {

class AdNetworks {
 public:
  // Makes the stand-ins from the shipped configuration and pumps them every frame of `world`.
  static void Install(engine::World& world);
  // The same with a given configuration (tests).
  static void Install(engine::World& world, sdk::AdsConfig config);
  // Stops the pump and drops the stand-ins (objects still held elsewhere turn inert).
  static void Uninstall();
  // The stand-ins, or null when not installed.
  static sdk::AdSimulator* Simulator();
  // The configured fields the next advertising manager is created with.
  static sdk::AdManagerSettings& ManagerSettings();

  // The runner's "ads ..." command. "ads manager <field> <value>" changes ManagerSettings (for
  // a manager not yet created); everything else goes to the stand-ins (ad_simulator.h).
  // False with `error` set for a bad command.
  static bool Command(const std::vector<std::string>& args, std::string& error);
  // Checks a command's words without running it (when a script loads): false with `error` set
  // for a command Command() would refuse whatever the game's state.
  static bool Check(const std::vector<std::string>& args, std::string& error);
};

}  // namespace game
