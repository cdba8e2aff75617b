// The menu's outbound links through the game binary, with the run's opener recording the
// addresses: the account's privacy and developer pages, the store page on Android only, and
// the rating dialog's rate button.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {
using testsupport::RunScenario;
using testsupport::TempDir;

const std::string kMenu = testsupport::kMenuWithoutAds;

// The addresses the run recorded, in the order they were opened, so comparing the whole list also
// catches a swapped or extra page. It needs a run with urlOpener=record.
std::vector<std::string> Opened(const testsupport::ScenarioResult& r) {
  return r.dump["services"]["openedUrls"].get<std::vector<std::string>>();
}

TEST(LinksScenario, ThePrivacyAndDeveloperPagesOfTheConfiguredAccount) {
  struct Case {
    int store;
    std::vector<std::string> opened;
  };
  // Accounts 0 and 7 share a privacy page but have developer pages in different stores, and 3 has
  // a page addressed by name. 10 is one past the last account: the same taps open nothing.
  const std::vector<Case> cases = {
      {0, {"https://brindlewick.example.net/privacy", "https://play.google.com/store/apps/dev?id=5550000000000000000"}},
      {7,
       {"https://brindlewick.example.net/privacy",
        "https://apps.apple.com/us/developer/brindlewick-example/id5550000007"}},
      {3,
       {"https://velvet-thimble.example.net/privacy",
        "https://play.google.com/store/apps/developer?id=Velvet+Thimble+Example"}},
      {10, {}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    auto r = RunScenario(kMenu + "tap PrivacyPolicy\ntap SettingTrue\ntap MoreGames\n", dir.Path(), 1,
                         {"--set", "urlOpener=record", "--set", "publisher.selectStore=" + std::to_string(c.store)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Opened(r), c.opened) << c.store;
    // The manager keeps the configured number as it is, even 10, which has no pages; it is not
    // replaced by a valid account.
    EXPECT_EQ(r.dump["fields"]["AdsInappManager"]["selectStore"], c.store);
  }
}

// The script taps RateUs in the menu and RatingRateUs in the dialog, so Android records the store
// page twice. On every platform the dialog stays open after the rate button and goes only with
// CloseRateUs, even where no page opens.
TEST(LinksScenario, RateUsOpensTheStorePageOnAndroidAndNothingElsewhere) {
  for (const char* where : {"android", "iphone", "other"}) {
    TempDir dir;
    auto r = RunScenario(kMenu + R"(tap RateUs
tap SettingTrue
tap OpenRateus
tap StarSelected4
tap RatingRateUs
expect-active rateUs
tap CloseRateUs
expect-inactive rateUs
)",
                         dir.Path(), 1, {"--set", "urlOpener=record", "--set", std::string("platform=") + where});
    ASSERT_EQ(r.exitCode, 0) << where << "\n" << r.output;
    const std::string page = "https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle";
    if (std::string(where) == "android") EXPECT_EQ(Opened(r), (std::vector<std::string>{page, page}));
    else EXPECT_TRUE(Opened(r).empty()) << where;
  }
}

}  // namespace
