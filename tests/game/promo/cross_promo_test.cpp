/*
 * Steps a rotating icon for other games through simulated time, with the server's answers faked.
 * The component asks for a settings text holding the period in seconds, then for a feed of lines
 * such as g.one_2, then for a picture per game in the rotation. Each step marks a game as shown
 * under its own name in the preferences and stores the position under kGameToShow. The instance is
 * static, and answers, platform and log capture have to be in place before Make.
 */
#include "game/promo/cross_promo.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/core/pref_keys.h"
#include "promo_fixture.h"

namespace game {
namespace {

using engine::Preferences;
using namespace promo_test;

class CrossPromoTest : public PromoWorld {
 protected:
  // Serves settings and feed (and a picture for every line) and creates the component.
  void Serve(const std::string& period, const std::string& feed) {
    http->SetBody(kSettingsUrl, period);
    http->SetBody(kFeedUrl, feed);
    std::size_t start = 0;
    while (start < feed.size()) {
      std::size_t end = feed.find('\n', start);
      // Without this, npos + 1 would wrap round to 0 and the loop would start over for ever.
      if (end == std::string::npos) end = feed.size();
      // The picture is stored under the whole line, category included: g.one_2, not g.one.
      http->SetBody(kImages + feed.substr(start, end - start), kPicture);
      start = end + 1;
    }
  }
  CrossPromo* Make() {
    if (!world) Begin();
    CrossPromo::Create();
    return CrossPromo::i.Get();
  }
  engine::GameObject* Icon() { return CrossPromo::i->cpIcon->gameObject(); }
  std::string Shown() { return CrossPromo::i->imageLink; }
};

TEST_F(CrossPromoTest, RotatesThroughTheOtherGamesOfItsCategoryAtThePeriod) {
  Serve("5", "g.one_2\ncom.dressup.self_2\ng.two_2\ng.other_3\ng.three_2");
  Make();
  // The extra second keeps the checks clear of the steps: steps fall at about 0, 5, 10 and 15
  // seconds, checks at 1, 6, 11 and 16.
  Frames(1);
  EXPECT_EQ(Shown(), "g.one");
  EXPECT_EQ(CrossPromo::i->RepeatRate(), 5);
  EXPECT_EQ(CrossPromo::i->selectCategory, Category::Beauty);
  Frames(5);
  EXPECT_EQ(Shown(), "g.two");
  Frames(5);
  EXPECT_EQ(Shown(), "g.three");
  // Every game was shown: the next step resets the cycle and starts again at the top.
  Frames(5);
  EXPECT_EQ(Shown(), "g.one");
  EXPECT_EQ(Preferences::GetInt("g.one"), 1);
  EXPECT_EQ(Preferences::GetInt("g.two"), 0);
  EXPECT_EQ(Preferences::GetInt("g.three"), 0);
  // Pictures: one request per rotating game, none for its own line or other categories.
  EXPECT_EQ(http->Count(kImages + "g.one_2"), 1);
  EXPECT_EQ(http->Count(kImages + "g.three_2"), 1);
  EXPECT_EQ(http->Count(kImages + "com.dressup.self_2"), 0);
  EXPECT_EQ(http->Count(kImages + "g.other_3"), 0);
  EXPECT_EQ(http->Count(kSettingsUrl), 1);
}

TEST_F(CrossPromoTest, TapOpensTheStorePageOfThePlatformAndMovesOn) {
  struct Case {
    const char* platform;
    std::string feed;
    std::string first;
    std::string second;
    std::string url;
  };
  const Case cases[] = {
      {"android", "g.one_0\ng.two_0", "g.one", "g.two", "https://play.google.com/store/apps/details?id=g.one"},
      {"iphone", "1234567_0\n7654321_0", "1234567", "7654321", "itms-apps://apps.apple.com/app/id1234567"},
      {"other", "g.one_0\ng.two_0", "g.one", "g.two", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    TearDown();
    SetUp();
    settings.Set("platform", c.platform);
    // A period of 30 seconds keeps the timer out of it, so the second game can only come from the
    // tap.
    Serve("30", c.feed);
    Make();
    Frames(1);
    CrossPromo::ShowCrossPromotionIcon();
    ASSERT_TRUE(Icon()->activeInHierarchy());
    EXPECT_EQ(Shown(), c.first);
    Icon()->GetComponent<engine::Button>()->Click();
    if (c.url.empty()) {
      EXPECT_TRUE(urls->Requested().empty());
    } else {
      ASSERT_EQ(urls->Opened(), std::vector<std::string>{c.url});
    }
    EXPECT_EQ(Preferences::GetInt(c.first), 1);
    EXPECT_EQ(Shown(), c.second) << "the tap shows the next game at once";
    // Showing another game must not add a second listener, or one tap would be handled twice.
    EXPECT_EQ(Icon()->GetComponent<engine::Button>()->onClick.Count(), 1);
  }
}

TEST_F(CrossPromoTest, ShowBeforeThePictureWaitsForIt) {
  Serve("5", "g.one_0\ng.two_0");
  http->Hold(kImages + "g.one_0");
  http->Hold(kImages + "g.two_0");
  Make();
  // Called before a frame has run, so there is no picture yet; the wish to show is kept until the
  // right one arrives.
  CrossPromo::ShowCrossPromotionIcon();
  Frames(1);
  EXPECT_FALSE(Icon()->activeInHierarchy());
  // Another game's picture is no picture of the game on show: the icon keeps waiting.
  http->Release(kImages + "g.two_0");
  Frames(0.1);
  EXPECT_FALSE(Icon()->activeInHierarchy());
  http->Release(kImages + "g.one_0");
  Frames(0.1);
  ASSERT_TRUE(Icon()->activeInHierarchy());
  EXPECT_EQ(CrossPromo::i->cpIcon->sprite.image, "promo/g.one_0");
}

TEST_F(CrossPromoTest, AWaitingShowIsServedWhenTheRotationReachesAPicture) {
  Serve("5", "g.one_0\ng.two_0");
  http->SetResponse(kImages + "g.one_0", platform::HttpResult{false, 404, {}, "HTTP 404"});
  Make();
  Frames(1);
  CrossPromo::ShowCrossPromotionIcon();
  EXPECT_FALSE(Icon()->activeInHierarchy()) << "g.one has no picture";
  // One call to show serves the whole test: g.two at 6 seconds, g.one without a picture at 11,
  // g.two again at 16.
  Frames(5);
  EXPECT_EQ(Shown(), "g.two");
  EXPECT_TRUE(Icon()->activeInHierarchy());
  Frames(5);
  EXPECT_EQ(Shown(), "g.one");
  EXPECT_FALSE(Icon()->activeInHierarchy()) << "a game without picture shows no icon";
  Frames(5);
  EXPECT_TRUE(Icon()->activeInHierarchy()) << "and it comes back with the next picture";
}

TEST_F(CrossPromoTest, HiddenIconKeepsItsPlaceUntilShownAgain) {
  Serve("5", "g.one_0\ng.two_0\ng.three_0");
  Make();
  Frames(1);
  CrossPromo::ShowCrossPromotionIcon();
  EXPECT_EQ(Shown(), "g.one");
  CrossPromo::HideCrossPromotionIcon();
  EXPECT_FALSE(Icon()->activeSelf());
  // Twelve seconds hold two whole periods, so a rotation that ran on would have left g.one. The
  // stored 1 is the position after g.one, the next to be shown.
  Frames(12);
  EXPECT_EQ(Shown(), "g.one");
  EXPECT_EQ(Preferences::GetInt(keys::kGameToShow), 1);
  CrossPromo::ShowCrossPromotionIcon();
  EXPECT_TRUE(Icon()->activeSelf());
  Frames(5);
  EXPECT_EQ(Shown(), "g.two");
}

TEST_F(CrossPromoTest, ASecondCopyResetsThePositionAndRemovesItself) {
  Serve("5", "g.one_0\ng.two_0");
  CrossPromo* first = Make();
  Frames(1);
  EXPECT_EQ(Preferences::GetInt(keys::kGameToShow), 1);
  CrossPromo::Create();
  // Checked before a frame runs: the reset happens within Create, while the removal of the copy
  // gets a second to take effect.
  EXPECT_EQ(Preferences::GetInt(keys::kGameToShow), 0);
  Frames(1);
  EXPECT_EQ(CrossPromo::i.Get(), first);
  EXPECT_EQ(world->FindAll<CrossPromo>(true).size(), 1u);
  EXPECT_EQ(http->Count(kSettingsUrl), 1) << "only the instance asks the server";
}

TEST_F(CrossPromoTest, SettingsThatAreNoPositivePeriodStopBeforeTheFeed) {
  // The text "5 seconds" starts with a number but is refused because the whole text must be one;
  // 99999999 is positive but too large.
  for (const char* body : {"0", "-5", "abc", "", "5 seconds", "99999999"}) {
    SCOPED_TRACE(body);
    TearDown();
    SetUp();
    engine::LogCapture log;
    Serve(body, "g.one_0");
    Make();
    Frames(3);
    EXPECT_EQ(http->Count(kFeedUrl), 0);
    EXPECT_EQ(log.Count("Promotion settings"), 1);
    EXPECT_EQ(Shown(), "");
  }
}

TEST_F(CrossPromoTest, BadFeedLinesAreDroppedOnceAndNeverBecomeKeys) {
  engine::LogCapture log;
  Serve("5", "TotalCash_2\r\ng.one_0\r\n\r\ng.two_x\r\ng.one_0\r\ng.three_0\r\n");
  Make();
  Frames(11);
  // The three are TotalCash_2 without a dot, g.two_x without a number and the repeated g.one_0;
  // empty lines are not counted. Eleven seconds cover three steps.
  EXPECT_EQ(log.Count("Promotion feed line"), 3) << "logged when the feed arrives, not per step";
  EXPECT_FALSE(Preferences::HasKey("TotalCash"));
  EXPECT_EQ(Shown(), "g.one");  // g.one, g.three, then the new cycle
}

TEST_F(CrossPromoTest, GetStoreLinkAgainReplacesTheScheduleAndCopesWithANewFeed) {
  Serve("5", "g.one_0\ng.two_0\ng.three_0");
  Make();
  Frames(1);
  Frames(5);
  EXPECT_EQ(Shown(), "g.two");
  EXPECT_EQ(Preferences::GetInt(keys::kGameToShow), 2);
  // Half a period later a new run of the sequence gets a shorter feed with a game whose
  // picture was never fetched.
  Frames(2.5);
  http->SetBody(kFeedUrl, "g.new_0\ng.four_0");
  CrossPromo::i->GetStoreLink();
  Frames(1);
  EXPECT_EQ(Shown(), "g.new") << "a position past the new list's end starts again at the top";
  EXPECT_FALSE(CrossPromo::i->cpIcon->sprite.IsSet()) << "never the previous game's picture";
  // The new run steps at about 8.5 and 13.5 seconds. Had the old timer lived on, its step at 10
  // would have shifted the order, and g.new would be up again at 14.5.
  Frames(5);
  EXPECT_EQ(Shown(), "g.four") << "one step per period: the old schedule is gone";
  Frames(5);
  EXPECT_EQ(Shown(), "g.new");
}

TEST_F(CrossPromoTest, DestroyedWhileRequestsAreOpen) {
  Serve("5", "g.one_0");
  http->Hold(kSettingsUrl);
  Make();
  Frames(1);
  // The settings answer is still held back here, so it arrives after the object is gone and must
  // not lead on to the feed request.
  engine::GameObject::Destroy(CrossPromo::i->gameObject());
  Frames(1);
  EXPECT_FALSE(CrossPromo::i);
  http->Release(kSettingsUrl);
  Frames(1);
  EXPECT_EQ(http->Count(kFeedUrl), 0);
  CrossPromo::ShowCrossPromotionIcon();  // no instance: nothing happens
  CrossPromo::HideCrossPromotionIcon();
}

}  // namespace
}  // namespace game
