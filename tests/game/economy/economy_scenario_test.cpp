// The store in the running game: opened and closed by real taps, its backdrop blocking the
// menu.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// Runs the store through scripted taps: each test appends its own lines to this shared prelude,
// which reaches the menu, and judges the run by exit code and output. The 730 coins set here are
// the balance the first test expects.
const std::string kToMenu = std::string(kPastFirstRun) + R"(pref-set PlayerName string Mia
pref-set TotalCash int 730
wait-scene Menu 10
frames 2
)";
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
  // The second tap is meant to fail, since the first has put the backdrop over the button; hence
  // exit code 1 and a message naming what covers it.
  auto r = RunScenario(std::string(kToMenu) + "tap OpenStore\ntap OpenStore\n", dir.Path());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("covered by StoreManager/storePanel/Backdrop"), std::string::npos) << r.output;
}
