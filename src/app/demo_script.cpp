#include "app/demo_script.h"

#include <fstream>

#include "engine/preferences.h"
#include "game/core/pref_keys.h"

namespace app {
namespace fs = std::filesystem;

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
wait 0.3
tap GotoMainMenu
wait-scene Menu 20
frames 2
expect-text loggedName Mia
quit
)";
}

namespace {
// Left in a folder the demo made, so that a later demo may empty it again.
constexpr const char* kDemoMark = ".dressup-demo";

// True when `dir` holds preferences (a saved profile, its backup or a damaged copy).
bool HoldsSavedGame(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("prefs.json")) return true;
  return false;
}

// The demo's folder inside `parent`: "demo", or "demo-2", "demo-3", ... when a folder of that
// name is there that no demo made (`legacy`: an unmarked "demo" is an earlier version's).
fs::path DemoFolder(const fs::path& parent, bool legacy) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path dir = parent / (n == 1 ? "demo" : "demo-" + std::to_string(n));
    if (!fs::exists(dir, ec) || fs::exists(dir / kDemoMark, ec) || (legacy && n == 1)) return dir;
  }
}
}  // namespace

bool PrepareDemo(const AppOptions& options, fs::path& dataDir, uint64_t& seed, std::string& why) {
  if (!options.seed) seed = kDemoSeed;
  // Why: the demo plays a first launch; doing so in a folder holding a player's save would
  // wipe it, and playing from a saved game would not be the demo's game.
  if (!options.dataDir.empty() && !HoldsSavedGame(dataDir)) return true;
  fs::path demo = DemoFolder(dataDir, options.dataDir.empty());
  std::error_code ec;
  fs::remove_all(demo, ec);
  fs::create_directories(demo, ec);
  std::ofstream(demo / kDemoMark) << "made by the headless demo, emptied by the next one\n";
  if (!fs::is_directory(demo, ec) || !fs::exists(demo / kDemoMark, ec)) {
    why = "cannot make the demo's data folder " + demo.string();
    return false;
  }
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
