// Outbound links: the publisher account tables, the game's own store page, and which address
// the advertising manager hands to the URL opener for each account and platform.
#include <gtest/gtest.h>

#include <climits>

#include "engine/content.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/stores.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace {
using game::PublisherPages;
using game::Stores;

// Starts each test with fresh services and a recording opener, and resets them afterwards, so a
// setting changed in one test does not reach the next.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services::Reset();
    // Services takes ownership of the opener, so the plain pointer is taken before the move. It is
    // good only until the Reset in TearDown.
    auto o = std::make_unique<platform::RecordingUrlOpener>();
    opener = o.get();
    platform::Services::SetUrlOpener(std::move(o));
  }
  void TearDown() override { platform::Services::Reset(); }
  platform::Settings& Settings() { return platform::Services::GetSettings(); }
  platform::RecordingUrlOpener* opener = nullptr;
};

// True when `text` starts with `prefix` and the rest is one or more characters of `allowed`.
bool Shaped(const std::string& text, const std::string& prefix, const std::string& allowed) {
  // rfind from position 0 can match only at the very start, which makes it a starts-with test. The
  // size check refuses a bare prefix: with prefix "/id" and digits allowed, "/id" fails and
  // "/id5550000007" passes.
  if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return false;
  return text.find_first_not_of(allowed, prefix.size()) == std::string::npos;
}

// Checks the form of the addresses rather than their text, so an account's id or name can change
// without touching this test, as long as it keeps its kind of page.
TEST_F(LinksTest, TheShippedTablesHaveTheAddressFormOfEachAccount) {
  const PublisherPages pages = PublisherPages::From(Settings());
  const std::string digits = "0123456789", lower = "abcdefghijklmnopqrstuvwxyz";
  const std::string letters = lower + "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + digits;
  for (int i = 0; i < game::kStoreCount; ++i) {
    EXPECT_EQ(pages.privacyPolicy[i].rfind("https://", 0), 0u) << i;
    const std::string& more = pages.moreGames[i];
    // Accounts 0, 1, 5 and 6 have a numeric developer id, 2 to 4 a developer name, and 7 to 9 an
    // App Store page. The second branch can test just i <= 4 because 0 and 1 are already taken
    // here.
    if (i <= 1 || i == 5 || i == 6) {
      EXPECT_TRUE(Shaped(more, "https://play.google.com/store/apps/dev?id=", digits)) << i << " " << more;
    } else if (i <= 4) {
      // The developer name with its blanks written as "+".
      EXPECT_TRUE(Shaped(more, "https://play.google.com/store/apps/developer?id=", letters + "+")) << i << " " << more;
      // At least one "+" means a name of two words or more; Shaped alone would accept a single
      // word.
      EXPECT_NE(more.find('+'), std::string::npos) << i;
    } else {
      // "/us/developer/" + the name in lower case with hyphens + "/id" + the numeric id.
      const std::string prefix = "https://apps.apple.com/us/developer/";
      // Splits the address at its last "/id" so the name and the number are checked separately.
      // The assertion has to stop the test when there is none, since substr would throw on npos.
      const size_t id = more.rfind("/id");
      ASSERT_NE(id, std::string::npos) << i << " " << more;
      EXPECT_TRUE(Shaped(more.substr(0, id), prefix, lower + digits + "-")) << i << " " << more;
      EXPECT_TRUE(Shaped(more.substr(id), "/id", digits)) << i << " " << more;
    }
    // The opener has its own rule about addresses; a well-formed page that it refused would still
    // never open.
    EXPECT_TRUE(platform::UrlOpener::Allowed(pages.privacyPolicy[i])) << i;
    EXPECT_TRUE(platform::UrlOpener::Allowed(more)) << i;
  }
  EXPECT_EQ(pages.privacyPolicy[0], pages.privacyPolicy[7]);
  EXPECT_NE(pages.moreGames[0], pages.moreGames[7]);
}

TEST_F(LinksTest, AnAccountOutsideTheTableGivesNothing) {
  const PublisherPages pages = PublisherPages::From(Settings());
  // 10 is the first value past the table. The negative and extreme values check that the lower
  // bound is tested too, not just the upper one.
  for (int v : {10, 11, 1000, -1, -10, INT_MIN, INT_MAX})
    EXPECT_EQ(PublisherPages::Pick(pages.privacyPolicy, static_cast<Stores>(v)), "") << v;
  EXPECT_EQ(PublisherPages::Pick(pages.moreGames, Stores::DappleLane), pages.moreGames[9]);
}

TEST_F(LinksTest, TheGamesStorePageIsTheDetailsPathWithTheIdentifierAndNothingAfter) {
  EXPECT_EQ(game::GameStorePage(Settings()),
            "https://play.google.com/store/apps/details?id=com.stylestudio.dressupbattle");
  Settings().Set("appIdentifier", "com.example.dressup_two");
  EXPECT_EQ(game::GameStorePage(Settings()), "https://play.google.com/store/apps/details?id=com.example.dressup_two");
  // An identifier that is not a package name cannot add query keys or a fragment.
  Settings().Set("appIdentifier", "a&b=c#d");
  // The identifier is percent-encoded: "&" becomes %26, "=" becomes %3D and "#" becomes %23, so
  // all of it stays inside the id value.
  EXPECT_EQ(game::GameStorePage(Settings()), "https://play.google.com/store/apps/details?id=a%26b%3Dc%23d");
}

TEST_F(LinksTest, TheManagerOpensThePagesOfItsAccount) {
  const PublisherPages pages = PublisherPages::From(Settings());
  // A new manager for each account, and a cleared opener, so the list holds just this account's
  // two pages in call order.
  for (int i = 0; i < game::kStoreCount; ++i) {
    game::AdsInappManager m;
    m.selectStore = static_cast<Stores>(i);
    opener->Clear();
    m.PrivacyPolicy();
    m.MoreGames();
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{pages.privacyPolicy[i], pages.moreGames[i]})) << i;
  }
  for (int bad : {12, -3}) {
    game::AdsInappManager m;
    m.selectStore = static_cast<Stores>(bad);
    opener->Clear();
    m.PrivacyPolicy();
    m.MoreGames();
    // The empty address goes to the opener, which refuses it.
    EXPECT_EQ(opener->Requested(), (std::vector<std::string>{"", ""})) << bad;
    EXPECT_TRUE(opener->Opened().empty()) << bad;
  }
}

// The account is read from the settings when a manager is constructed, so the second one, made
// after the change to "8", starts with the new account.
TEST_F(LinksTest, TheConfiguredAccountIsTheManagersStartValue) {
  EXPECT_EQ(game::AdsInappManager().selectStore, Stores::Brindlewick);
  Settings().Set("publisher.selectStore", "8");
  EXPECT_EQ(game::AdsInappManager().selectStore, Stores::RibbonComet);
}

TEST_F(LinksTest, RateUsOpensTheStorePageOnAndroidOnly) {
  struct Case {
    const char* platform;
    bool opens;
  };
  // The platform name is matched without regard to case. An empty or unknown name counts as not
  // Android.
  for (const Case& c : {Case{"android", true}, Case{"Android", true}, Case{"iphone", false}, Case{"ios", false},
                        Case{"other", false}, Case{"", false}, Case{"windows", false}}) {
    Settings().Set("platform", c.platform);
    opener->Clear();
    game::AdsInappManager().RateUs();
    // For the other platforms Requested must be empty, not just Opened: the manager does not even
    // try, rather than leaving it to the opener to refuse.
    if (c.opens) EXPECT_EQ(opener->Opened(), (std::vector<std::string>{game::GameStorePage(Settings())})) << c.platform;
    else EXPECT_TRUE(opener->Requested().empty()) << c.platform;
  }
}

}  // namespace
