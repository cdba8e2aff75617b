// The sound and music switches through the game binary: set in the menu, still set after a
// restart in the menu and in the match drawer, and the drawer's way back to the menu.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {
using testsupport::RunScenario;
using testsupport::TempDir;

// Drives the sound and music switches through scripted runs of the game and checks both the
// buttons on screen and the stored Sound and Music values. Runs that share a TempDir share saved
// preferences, which is how a restart is simulated. This common opening sets the first-run values
// and waits for Menu, but leaves Sound and Music alone so that it cannot hide a lost setting.
const std::string kMenu = R"(ads * * fill off
pref-set FirstTime int 1
pref-set TipPanel int 1
pref-set PlayerName string Mia
load Menu
wait-scene Menu 5
frames 2
)";

TEST(SettingsScenario, TheSwitchesSurviveARestart) {
  TempDir dir;
  auto first = RunScenario(kMenu + R"(tap SettingTrue
expect-active offSoundButton
expect-active offMusicButton
tap offSoundButton
tap offMusicButton
expect-active onSoundButton
expect-active onMusicButton
expect-pref Sound 1
expect-pref Music 1
quit
)", dir.Path());
  // Fatal, because the second run means nothing unless the first one saved its switches.
  ASSERT_EQ(first.exitCode, 0) << first.output;

  auto second = RunScenario(kMenu + R"(expect-pref Sound 1
expect-pref Music 1
tap SettingTrue
expect-active onSoundButton
expect-inactive offSoundButton
expect-active onMusicButton
expect-inactive offMusicButton
load City
wait-scene City 5
frames 2
tap OpenDrawer
wait-active DrawerPanel 1
expect-active soundBan
expect-active musicBan
)", dir.Path());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.dump["prefs"]["Sound"], 1);
  EXPECT_EQ(second.dump["prefs"]["Music"], 1);
}

TEST(SettingsScenario, TheDrawerSwitchesAndLeavesTheMatch) {
  TempDir dir;
  // Goes straight to City without kMenu. Sound is tapped twice, going from 0 to 1 and back to 0,
  // and the loading panel is checked before the wait for Menu.
  auto r = RunScenario(R"(ads * * fill off
pref-set FirstTime int 1
pref-set TipPanel int 1
load City
wait-scene City 5
frames 2
expect-inactive DrawerPanel
tap OpenDrawer
expect-field AnimationHandler.Open true
wait-active DrawerPanel 1
frames 20
tap SoundButtonPressed
expect-pref Sound 1
expect-active soundBan
tap MusicButtonPressed
tap SoundButtonPressed
expect-pref Sound 0
tap MusicButtonPressed
expect-pref Music 1
expect-active musicBan
tap DrawerGotoMainMenu
expect-active Canvas/loadingPanel
wait-scene Menu 5
)", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["prefs"]["Sound"], 0);
  EXPECT_EQ(r.dump["prefs"]["Music"], 1);
}

}  // namespace
