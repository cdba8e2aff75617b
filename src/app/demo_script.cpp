/*
 * Supplies the scenario a headless run plays when it is given no script, readies the folder and
 * seed for it, and words the closing report. RunGame calls PrepareDemo before it opens the
 * preferences, so the folder chosen here is the one the store uses. DemoSummary reads that store
 * back, so it has to run before the store is closed.
 */
#include "app/demo_script.h"

#include "engine/preferences.h"
#include "game/core/pref_keys.h"

namespace app {
namespace fs = std::filesystem;

// The typed name is expected again in both menus, so changing it means changing all three lines.
const char* DemoScript() {
  return R"(# The headless demo: a fresh install makes a profile, is matched, plays its guided first
# match to the result and comes back to the menu.
wait-scene TutorialMenu 10
frames 2
expect-active loginPanel
type playerName Mia
tap SelectAvatar3
tap SavePlayerInfo
expect-text popupPanel/Frame/heading Greetings
tap HidePopup
expect-text loggedName Mia
tap PlayBtn
tap ModeisSelected3
wait 3.9
expect-text statusText "Match Found!"
wait-scene TutorialParty 20
frames 2
tap CloseTipPanel
tap GotoContentdressesContent
tap PickDress1
tap GotoContenthairContent
tap PickHair3
tap CompleteGame
wait-active Canvas/completePanel/resultBanner 40
expect-pref FirstTime 1
wait-ad 10
tap-ad close
tap GotoMainMenu
wait-scene Menu 20
frames 2
expect-text loggedName Mia
quit
)";
}

bool PrepareDemo(const AppOptions& options, fs::path& dataDir, uint64_t& seed, std::string& why) {
  // Settled before the folder check, so a run with --data-dir but no --seed still replays the
  // fixed game.
  if (!options.seed) seed = kDemoSeed;
  if (!options.dataDir.empty()) return true;  // a folder named on the command line is used as it is
  // Why: the demo plays a first launch; doing so in the player's own folder would wipe their save.
  fs::path demo = dataDir / "demo";
  std::error_code ec;
  // A folder that does not exist yet is no error here; the directory test below decides the
  // outcome.
  fs::remove_all(demo, ec);
  fs::create_directories(demo, ec);
  if (!fs::is_directory(demo, ec)) {
    why = "cannot make the demo's data folder " + demo.string();
    return false;
  }
  // The caller's folder changes only on success.
  dataDir = demo;
  return true;
}

std::string DemoSummary(const fs::path& dataDir) {
  using engine::Preferences;
  namespace keys = game::keys;
  const std::string name = Preferences::GetString(keys::kPlayerName);
  return "Headless demo: a first launch made the profile \"" + name +
         "\", played the guided first match to its\n"
         "result and went back to the menu.\n"
         "  coins: " +
         std::to_string(Preferences::GetInt(keys::kTotalCash)) +
         ", matches played: " + std::to_string(Preferences::GetInt(keys::kPlayingFirstTime)) +
         "\n"
         "  data folder: " +
         dataDir.string() +
         "\n"
         "  the whole final state as JSON: --dump-on-exit FILE; every option: --help\n";
}

}  // namespace app
