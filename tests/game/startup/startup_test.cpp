// Start-up flow: launch scene, 3 seconds of splash loading, then the first-run or normal menu.
#include <gtest/gtest.h>

#include <fstream>

#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

// Runs the game from launch and checks which scene follows the splash and what is kept between
// launches. The time is bracketed: after 2.9 seconds the splash must still show, and 0.2 seconds
// later, at 3.1, the next scene must be there. Each test has its own data folder, and launches
// within one folder see the preferences saved earlier.
TEST(StartUp, FreshInstallOpensTutorialMenuAfterThreeSeconds) {
  TempDir dir;
  auto r = RunScenario(R"(
wait-scene SplashLoading 10
wait 2.9
expect-scene SplashLoading
wait 0.2
expect-scene TutorialMenu
)",
                       dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(StartUp, FirstTimeSetOpensMenu) {
  struct Case {
    const char* value;
    const char* scene;
  };
  // Only 0 behaves like a fresh install; the other values, even -1, lead to Menu.
  const Case cases[] = {{"1", "Menu"}, {"0", "TutorialMenu"}, {"7", "Menu"}, {"-1", "Menu"}};
  for (auto& c : cases) {
    TempDir dir;
    auto r = RunScenario(std::string("pref-set FirstTime int ") + c.value +
                             "\nwait-scene SplashLoading 10\nwait 3.1\nexpect-scene " + c.scene + "\n",
                         dir.Path());
    EXPECT_EQ(r.exitCode, 0) << c.value << ": " << r.output;
  }
}

TEST(StartUp, QuitSceneEndsTheRunWithSuccess) {
  TempDir dir;
  // The last command would fail if it were reached, so exit code 0 shows that loading scene 9
  // ended the run first.
  auto r = RunScenario("load 9\nwait 5\nexpect-scene Never\n", dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["buildIndex"], 9);
}

TEST(StartUp, PreferencesPersistAcrossLaunchesAndSurviveDamage) {
  TempDir dir;
  auto r = RunScenario(std::string(kPastFirstRun) + "pref-set PlayerName string Mia\n", dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // This launch sets nothing itself, so Mia can only come from the saved preferences.
  r = RunScenario("wait-scene Menu 10\nexpect-pref PlayerName Mia\n", dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;

  // A damaged store: the game logs it, starts from the last good state and runs.
  { std::ofstream(dir.Path() + "/prefs.json") << "{\"format\": \"dressup-prefs\", \"ints\": {"; }
  // The JSON above breaks off inside "ints", so the values checked below cannot have been read
  // from it.
  r = RunScenario("wait-scene SplashLoading 10\nwait 3.1\n", dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("restored the previous state"), std::string::npos) << r.output;
  EXPECT_EQ(r.dump["prefs"]["PlayerName"], "Mia") << r.dump["prefs"].dump();
  EXPECT_EQ(r.dump["prefs"]["FirstTime"], 1);
  EXPECT_EQ(r.dump["scene"], "Menu") << "the restored FirstTime leads past the tutorial menu";
}
