// The popup and store managers in the running game: made at start-up, one copy each across
// scene loads, the store opened and closed by real taps, its backdrop blocking the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// Runs scripted sessions of the whole game and judges them by exit code, output and the final
// object dump. Each script starts with this prefix, which stores the preferences before waiting
// for the menu, so the 730 coins are in place when the store shows its balance. Every test uses
// its own temporary directory.
const char* kToMenu = R"(
pref-set FirstTime int 1
pref-set PlayerName string Mia
pref-set TotalCash int 730
wait-scene Menu 10
frames 2
)";
// Compares whole paths, so children such as StoreManager/storePanel do not add to the manager's
// count.
int Count(const nlohmann::json& objects, const std::string& path) {
  return static_cast<int>(std::count(objects.begin(), objects.end(), path));
}
}  // namespace

TEST(EconomyScenario, StoreOpensFromTheMenuAndClosesWithItsButton) {
  TempDir dir;
  auto r = RunScenario(std::string(kToMenu) + R"(
expect-inactive StoreManager/storePanel
tap OpenStore
expect-active StoreManager/storePanel
expect-text StoreManager/storePanel/Frame/balanceText 730
expect-sound sound/popup.wav 1
tap StoreOff
expect-inactive StoreManager/storePanel
)",
                       dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(EconomyScenario, OpenStoreBlocksTheMenuBehindIt) {
  TempDir dir;
  // The script is meant to fail: the first tap opens the store, and the second must be stopped by
  // the backdrop, giving exit code 1 and a message naming what covers the button.
  auto r = RunScenario(std::string(kToMenu) + "tap OpenStore\ntap OpenStore\n", dir.Path());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("covered by StoreManager/storePanel/Backdrop"), std::string::npos) << r.output;
}

TEST(EconomyScenario, ManagersSurviveSceneLoadsAsOneCopyEach) {
  TempDir dir;
  auto r = RunScenario(std::string(kToMenu) + R"(
load City
wait-scene City 5
load Menu
wait-scene Menu 5
frames 3
)",
                       dir.Path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto& objects = r.dump["objects"];
  EXPECT_EQ(Count(objects, "PopupManager"), 1) << objects.dump();
  EXPECT_EQ(Count(objects, "StoreManager"), 1) << objects.dump();
}
