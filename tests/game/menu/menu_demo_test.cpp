// The headless demo (what a run without a script plays) and the first run from a fresh
// install through the guided match to the next launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/demo_script.h"
#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;
namespace fs = std::filesystem;

// Runs the built-in demo and a hand-written first launch, and judges them by exit code, saved
// preferences and output text. Each run that must be a first launch gets a folder of its own,
// because a run saves its profile there and the next one would find it. PrepareDemo, which settles
// the folder and the seed, is also called alone, without a game. The last test chains two launches
// over one folder, so the second has to work from what the first saved.
TEST(MenuDemo, PlaysAFreshInstallToItsFirstResultAndBackToTheMenu) {
  TempDir dir;
  auto r = RunScenario(app::DemoScript(), dir.Path(), app::kDemoSeed);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Menu");
  EXPECT_EQ(r.dump["prefs"]["FirstTime"], 1);
  EXPECT_EQ(r.dump["prefs"]["PlayerName"], "Mia");
  // A fresh install starts with 0 coins, so the total is the reward of the one match played: 250
  // or 500, depending on its result.
  int cash = r.dump["prefs"]["TotalCash"];
  EXPECT_TRUE(cash == 250 || cash == 500) << cash;
}

TEST(MenuDemo, EndsWithAShortSummaryUnlessADumpIsAsked) {
  TempDir dir;
  auto summary = testsupport::RunGame({"--headless", "--data-dir", dir.Path()});
  ASSERT_EQ(summary.exitCode, 0) << summary.err;
  EXPECT_NE(summary.out.find("profile \"Mia\""), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("coins: "), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("data folder: " + dir.Path()), std::string::npos) << summary.out;
  EXPECT_EQ(summary.out.find('{'), std::string::npos) << "no JSON on standard output:\n" << summary.out;
  EXPECT_LT(std::count(summary.out.begin(), summary.out.end(), '\n'), 8) << summary.out;

  TempDir again;  // the demo plays a first launch, so in a folder of its own
  const std::string dumpPath = dir.Path() + "/state.json";
  auto dumped = testsupport::RunGame({"--headless", "--data-dir", again.Path(), "--dump-on-exit", dumpPath});
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
  // With a dump asked for, the summary is left out altogether and the state goes to the named
  // file.
  EXPECT_EQ(dumped.out, "");
  std::ifstream in(dumpPath);
  const auto state = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(state["scene"], "Menu");
}

TEST(MenuDemo, PlaysInAFolderOfItsOwnWithAFixedSeed) {
  TempDir dir;
  fs::path player = dir.Path();
  { std::ofstream(player / "prefs.json") << "the player's own save"; }
  fs::create_directories(player / "demo");
  { std::ofstream(player / "demo" / "prefs.json") << "an old demo"; }

  app::AppOptions options;
  fs::path dataDir = player;
  uint64_t seed = 1;
  std::string why;
  ASSERT_TRUE(app::PrepareDemo(options, dataDir, seed, why)) << why;
  // No folder is named in the options, so the demo moves one level down and clears only what an
  // earlier demo left there.
  EXPECT_EQ(dataDir, player / "demo");
  EXPECT_EQ(seed, app::kDemoSeed);
  EXPECT_FALSE(fs::exists(player / "demo" / "prefs.json")) << "every demo starts as a fresh install";
  std::ifstream kept(player / "prefs.json");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "the player's own save");

  // A folder and a seed named on the command line are used as they are.
  options.dataDir = player.string();
  options.seed = 99;
  // PrepareDemo changes both arguments in place and the first call has already replaced them, so
  // they are set again to match the options.
  dataDir = player;
  seed = 99;
  ASSERT_TRUE(app::PrepareDemo(options, dataDir, seed, why));
  EXPECT_EQ(dataDir, player);
  EXPECT_EQ(seed, 99u);
}

TEST(MenuDemo, FreshInstallGoesThroughTheTutorialMatchAndTheNextLaunchOpensTheMenu) {
  TempDir dir;
  auto r = RunScenario(R"(
wait-scene SplashLoading 10
wait-scene TutorialMenu 10
frames 2
expect-active loginPanel
type playerName Ada
tap SelectAvatar6
tap SavePlayerInfo
tap HidePopup
expect-text cashHolder 0
tap StartMatchMaking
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
wait-ad
tap-ad close
tap GotoMainMenu
wait-scene Menu 20
)",
                       dir.Path(), 4);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The coins depend on the result of the match, so the second script is built with the amount
  // read here.
  const int cash = r.dump["prefs"]["TotalCash"];
  EXPECT_GT(cash, 0);

  // FirstTime is now 1, so the splash leads to Menu instead of TutorialMenu, and the picked theme
  // opens its own scene.
  r = RunScenario(R"(
wait-scene SplashLoading 10
wait 3.1
expect-scene Menu
frames 2
expect-inactive loginPanel
expect-active ProfileBadge
expect-text loggedName Ada
expect-text cashHolder )" +
                      std::to_string(cash) + R"(
tap PlayBtn
tap ModeisSelected2
wait-scene Beach 20
)",
                  dir.Path(), 5);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["prefs"]["PlayerAvatar"], 6);
}
