// The headless demo (what a run without a script plays) and the first run from a fresh
// install through the guided match to the next launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/demo_script.h"
#include "support/program_run.h"
#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;
namespace fs = std::filesystem;

TEST(MenuDemo, PlaysAFreshInstallToItsFirstResultAndBackToTheMenu) {
  TempDir dir;
  auto r = RunScenario(app::DemoScript(), dir.Path(), app::kDemoSeed);
  // Stops the test on a failed run, so that the state dump is read only after a run that
  // succeeded.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.dump["scene"], "Menu");
  EXPECT_EQ(r.dump["prefs"]["FirstTime"], 1);
  EXPECT_EQ(r.dump["prefs"]["PlayerName"], "Mia");
  // Either total passes, so the test does not tie the demo to one of the two payouts.
  int cash = r.dump["prefs"]["TotalCash"];
  EXPECT_TRUE(cash == 250 || cash == 500) << cash;
}

// Runs the program twice: without a dump option it prints a few readable lines, and with one it
// prints nothing and writes the state to the named file.
TEST(MenuDemo, EndsWithAShortSummaryUnlessADumpIsAsked) {
  TempDir dir;
  auto summary = testsupport::RunGame({"--headless", "--data-dir", dir.Path()});
  ASSERT_EQ(summary.exitCode, 0) << summary.err;
  EXPECT_NE(summary.out.find("profile \"Mia\""), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("coins: "), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("data folder: " + dir.Path()), std::string::npos) << summary.out;
  // An opening brace anywhere in the output would mean that the JSON state had slipped into the
  // summary.
  EXPECT_EQ(summary.out.find('{'), std::string::npos) << "no JSON on standard output:\n" << summary.out;
  EXPECT_LT(std::count(summary.out.begin(), summary.out.end(), '\n'), 8) << summary.out;

  TempDir again;  // the demo plays a first launch, so in a folder of its own
  // The dump goes into the first run's folder, outside the data folder of the run that writes it.
  const std::string dumpPath = dir.Path() + "/state.json";
  auto dumped = testsupport::RunGame({"--headless", "--data-dir", again.Path(), "--dump-on-exit", dumpPath});
  ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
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

  // Default options stand for a command line that names neither a folder nor a seed. PrepareDemo
  // changes dataDir and seed in place, so the seed starts at 1 to show that it really gets
  // replaced by the demo's.
  app::AppOptions options;
  fs::path dataDir = player;
  uint64_t seed = 1;
  std::string why;
  ASSERT_TRUE(app::PrepareDemo(options, dataDir, seed, why)) << why;
  EXPECT_EQ(dataDir, player / "demo");
  EXPECT_EQ(seed, app::kDemoSeed);
  EXPECT_FALSE(fs::exists(player / "demo" / "prefs.json")) << "every demo starts as a fresh install";
  std::ifstream kept(player / "prefs.json");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "the player's own save");

  // A seed named on the command line is used as it is, and so is a named folder holding no
  // saved game; one that holds a save gets the demo's folder inside it, like the default one.
  options.seed = 99;
  // The seed is passed both as an option and as the value to be used; with the option set,
  // PrepareDemo must leave the value at 99.
  seed = 99;
  for (const bool saved : {false, true}) {
    TempDir named;
    // The temporary stream is destroyed at the end of the statement, which closes the file and
    // puts its text on disk before PrepareDemo looks at the folder.
    if (saved) std::ofstream(named.Path() + "/prefs.json") << "{}";
    options.dataDir = named.Path();
    dataDir = named.Path();
    ASSERT_TRUE(app::PrepareDemo(options, dataDir, seed, why));
    EXPECT_EQ(dataDir, saved ? fs::path(named.Path()) / "demo" : fs::path(named.Path()));
    EXPECT_EQ(seed, 99u);
  }
}

// What a player's folder holds before the demo is named on it with --data-dir: a profile, a
// damaged save, or a folder called "demo" of the player's own.
TEST(MenuDemo, PlaysBesideAPlayersSaveAndChangesNoneOfIt) {
  const std::string profile = R"({"PlayerName":"Zoe","PlayerAvatar":2,"TotalCash":1234,"FirstTime":3})";
  struct Case {
    const char* what;
    // Path relative to the data folder, then content. The same list is used to write the files, to
    // compare them afterwards and to work out the expected folder listing.
    std::vector<std::pair<std::string, std::string>> files;
    std::string demoFolder;
  };
  // A damaged save counts as a save too, so it also sends the demo into a subfolder. In the last
  // case "demo" holds the player's notes and no saved game, so the demo must take "demo-2"; the
  // old demo folder in the test above holds a prefs.json and is used again.
  const Case cases[] = {
      {"a profile", {{"prefs.json", profile}}, "demo"},
      {"a damaged save and its backup", {{"prefs.json", "{\"PlayerNa"}, {"prefs.json.bak", profile}}, "demo"},
      {"a folder named demo of its own", {{"prefs.json", profile}, {"demo/notes.txt", "mine"}}, "demo-2"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const auto& [name, text] : c.files) {
      // Makes "demo" for "demo/notes.txt"; for a plain file name the parent is the temporary
      // folder itself, which already exists.
      fs::create_directories((fs::path(dir.Path()) / name).parent_path());
      std::ofstream(dir.Path() + "/" + name, std::ios::binary) << text;
    }
    // Both runs must report the same folder, so a repeat lands in "demo-2" again and does not move
    // on to another name.
    for (int run = 0; run < 2; ++run) {  // the second demo empties the first one's folder
      auto r = testsupport::RunGame({"--headless", "--data-dir", dir.Path()});
      ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
      // The line break at the end of the searched text matters: without it, "demo" would also
      // match a line that ends in "demo-2".
      EXPECT_NE(r.out.find("data folder: " + dir.Path() + "/" + c.demoFolder + "\n"), std::string::npos)
          << c.what << "\n"
          << r.out;
      EXPECT_TRUE(fs::exists(dir.Path() + "/" + c.demoFolder + "/prefs.json")) << c.what;
    }
    for (const auto& [name, text] : c.files) EXPECT_EQ(testsupport::ReadFile(dir.Path() + "/" + name), text) << c.what;
    std::vector<std::string> names;
    // Names that begin with a dot are left out of the comparison.
    for (const auto& e : fs::directory_iterator(dir.Path()))
      if (!e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    // Only the first part of each path shows in the listing: "demo/notes.txt" counts as "demo", so
    // the last case expects demo, demo-2 and prefs.json. Removing duplicates keeps this right for
    // a case with several files in one folder.
    for (const auto& [name, text] : c.files) expected.push_back(fs::path(name).begin()->string());
    expected.push_back(c.demoFolder);
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(names, expected) << c.what << ": nothing else appears beside the player's files";
  }
}

// Two launches share one data folder, so the second can know the name, avatar and coins only from
// what the first one saved.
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
wait 0.3
tap GotoMainMenu
wait-scene Menu 20
)",
                       dir.Path(), 4);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The match's payout is not fixed here, so the amount is read from the first run and written
  // into the second script. It must be above zero, or the later label check could pass on the 0 a
  // fresh install shows.
  const int cash = r.dump["prefs"]["TotalCash"];
  EXPECT_GT(cash, 0);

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
  // Avatar 6 was tapped in the first launch only, so finding it here shows that the choice
  // outlived the restart.
  EXPECT_EQ(r.dump["prefs"]["PlayerAvatar"], 6);
}
