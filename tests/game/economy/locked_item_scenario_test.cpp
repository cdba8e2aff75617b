// Locked items in a real match scene: bought with enough coins, refused with too few, and
// still locked in another theme's scene after being bought in one.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

using testsupport::kPastFirstRun;
using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
// The fifth dress (index 4) starts locked at 900 coins in both "City" and "Indian".
const char* kDress = "dressesButtonsParent/ItemButton#4";
const char* kCityKey = "CitydressesButtonsParent (GameObject)4Locked";
const char* kIndianKey = "IndiandressesButtonsParent (GameObject)4Locked";

std::string OpenDresses(const std::string& scene) {
  return "load " + scene + "\nwait-scene " + scene + " 5\nwait 3\ntap GotoContentdressesContent\nwait 1\n";
}
std::string D(const std::string& line) {  // a script line about the fifth dress's parts
  size_t at = line.find('@');
  return line.substr(0, at) + kDress + line.substr(at + 1) + "\n";
}
}  // namespace

TEST(LockedItemScenario, BuyInOneSceneStaysLockedInAnother) {
  TempDir dir;
  std::string script = std::string(kPastFirstRun) + "pref-set TipPanel int 1\npref-set TotalCash int 1000\n";
  script += OpenDresses("City");
  script += D("expect-active @/lockImage") + D("expect-inactive @/applyButton") +
            D("expect-text @/lockImage/priceText 900") + D("tap @/showBuyPanelButton") + D("expect-active @/buyPanel") +
            D("tap @/buyPanel/buyButton");
  script +=
      "expect-pref TotalCash 100\n"
      "expect-text PopupManager/popupPanel/Frame/heading Purchased\n"
      "expect-text PopupManager/popupPanel/Frame/lowerBody \"Item Unlocked!\"\n"
      "expect-sound sound/positive.wav 1\n";
  script += D("expect-inactive @/lockImage") + D("expect-active @/applyButton") + D("expect-inactive @/buyPanel");
  script += "tap HidePopup\n" + D("tap @/applyButton");
  // Another scene: the same item is locked there, and 100 coins do not buy it.
  script += OpenDresses("Indian");
  script += D("expect-active @/lockImage") + D("tap @/showBuyPanelButton") + D("tap @/buyPanel/buyButton");
  script +=
      "expect-text PopupManager/popupPanel/Frame/heading \"Insufficient Funds\"\n"
      "expect-text PopupManager/popupPanel/Frame/body \"You do not have enough gems to perform this action.\"\n"
      "expect-pref TotalCash 100\n";
  script += D("expect-active @/lockImage") + D("expect-active @/buyPanel");
  script += "tap storeButton\nexpect-inactive PopupManager/popupPanel\nexpect-active StoreManager/storePanel\n";
  // Back in the first scene the item is still open.
  script += "tap StoreOff\n" + OpenDresses("City") + D("expect-inactive @/lockImage");
  auto r = RunScenario(script, dir.Path());
  ASSERT_EQ(r.exitCode, 0) << script << r.output;
  EXPECT_EQ(r.dump["prefs"][kCityKey], 1);
  EXPECT_FALSE(r.dump["prefs"].contains(kIndianKey));
  EXPECT_EQ(r.dump["prefs"]["TotalCash"], 100);
}

TEST(LockedItemScenario, ExactlyThePriceLeavesZero) {
  TempDir dir;
  std::string script = std::string(kPastFirstRun) + "pref-set TipPanel int 1\npref-set TotalCash int 900\n";
  script += OpenDresses("City") + D("tap @/showBuyPanelButton") + D("tap @/buyPanel/buyButton");
  script +=
      "expect-pref TotalCash 0\nexpect-text PopupManager/popupPanel/Frame/heading Purchased\n"
      "expect-text CoinBadge/coinText 0\n";
  auto r = RunScenario(script, dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
