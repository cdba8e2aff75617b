// The sound and music switches through the game binary: set in the menu, still set after a
// restart in the menu and in the match drawer, and the drawer's way back to the menu.
#include <gtest/gtest.h>

#include <fstream>

#include "support/scenario.h"

namespace {
using testsupport::kMenuWithoutAds;
using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

// With TipPanel preset the scripts can open the match drawer without first closing a tip panel.
// The closing line break lets commands be appended directly.
const std::string kMenu = std::string(kMenuWithoutAds) + "pref-set TipPanel int 1\n";

// The buttons are named after what a tap does, not after the state: offSoundButton is visible
// while sound is on. The stored values run the same way, with 1 meaning off and 0 meaning on.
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
)",
                           dir.Path());
  ASSERT_EQ(first.exitCode, 0) << first.output;

  // A second process on the same directory, so the switches can only come from what the first run
  // saved. It checks the settings panel and then the drawer in a match, which marks "off" with its
  // ban signs.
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
)",
                            dir.Path());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(second.dump["prefs"]["Sound"], 1);
  EXPECT_EQ(second.dump["prefs"]["Music"], 1);
}

TEST(SettingsScenario, TheDrawerSwitchesAndLeavesTheMatch) {
  TempDir dir;
  // The first music tap comes while sound is off and must be ignored. Had it counted, Music would
  // go 0, 1, 0 over the two taps; instead only the second tap counts and leaves 1. Sound goes 0,
  // 1, 0.
  auto r = RunScenario("ads * * fill off\n" + std::string(kPastFirstRun) + R"(pref-set TipPanel int 1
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
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["prefs"]["Sound"], 0);
  EXPECT_EQ(r.dump["prefs"]["Music"], 1);
}

TEST(SettingsScenario, MusicOffAndOnGoesOnAtTheSamePlaceInTheMenuAndTheMatch) {
  struct Case {
    const char* name;
    std::string before;  // up to the moment the music has played a while
    const char* off;     // the tap that turns it off
    const char* on;      // the tap that turns it on again
  };
  // The settings panel swaps two buttons, so its taps differ; the drawer has one button that
  // toggles, so both taps are the same.
  const Case cases[] = {
      {"settings panel", kMenu + "tap SettingTrue\nwait 2\n", "tap offMusicButton", "tap onMusicButton"},
      {"match drawer",
       std::string("ads * * fill off\n") + kPastFirstRun +
           "pref-set TipPanel int 1\nload City\nwait-scene City 5\n"
           "tap OpenDrawer\nwait-active DrawerPanel 1\nwait 2\n",
       "tap MusicButtonPressed", "tap MusicButtonPressed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string paused = dir.Path() + "/paused.json", later = dir.Path() + "/later.json";
    // Two dumps taken three seconds apart while the music is off show whether its position moves.
    // The dump at the end of the run comes one second after it is switched on again.
    auto r = RunScenario(c.before + c.off + "\nexpect-pref Music 1\ndump " + paused +
                             "\nwait 3\nexpect-field AudioManager.musicPlaying false\ndump " + later + "\n" + c.on +
                             "\nexpect-pref Music 0\nexpect-field AudioManager.musicPlaying true\nwait 1\n",
                         dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A missing or malformed dump makes the parse throw, which fails the test.
    auto place = [](const std::string& file) {
      std::ifstream in(file);
      return nlohmann::json::parse(in)["fields"]["AudioManager"]["musicTime"].get<double>();
    };
    const double at = place(paused);
    // Each script waits two seconds with the music running before the tap, so a smaller value
    // would mean that it had started over earlier.
    EXPECT_GT(at, 2.0);
    // Exact equality is intended: a paused track may not advance by even one frame.
    EXPECT_DOUBLE_EQ(place(later), at) << "held while off";
    EXPECT_NEAR(r.dump["fields"]["AudioManager"]["musicTime"].get<double>(), at + 1.0, 0.02) << "went on from there";
    int musicStarts = 0;
    // Sums the starts of every clip with "music" in its name, so a restart and a switch to another
    // track would both show up as a second start.
    for (const auto& [clip, count] : r.dump["sounds"].items())
      if (clip.find("music") != std::string::npos) musicStarts += count.get<int>();
    EXPECT_EQ(musicStarts, 1) << "never started over";
  }
}

}  // namespace
