// The advertising manager in a bare world: registration, start-up, timing rules, flags that
// must survive failures reported inside the request, and what it holds after disposals.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace {

using adstest::AdsWorld;
using sdk::AdNetwork;

class Manager : public AdsWorld {};

TEST_F(Manager, ALaterCopyDestroysItselfAndStartsNothing) {
  config.simulation.videoAds.init.ok = false;  // start-up leaves one log line per manager
  engine::LogCapture log;
  Start();
  Run(1);
  ASSERT_TRUE(manager->IsInterstitialReady());
  world->LoadScene("Other");
  Run(1);
  EXPECT_EQ(world->FindAll<game::AdsInappManager>().size(), 1u);
  EXPECT_EQ(game::AdsInappManager::instance.Get(), manager);
  EXPECT_TRUE(manager->IsInterstitialReady()) << "the first manager keeps its loaded ads";
  EXPECT_EQ(log.Count("VIDEO ADS INITIALIZATION FAILED..."), 1);
  EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobInterstitialID1), 1);
}

// Each ready adapter repeats the start-up steps, in the order of the map.
TEST_F(Manager, StartUpRunsOncePerReadyAdapter) {
  struct Case {
    std::vector<std::pair<std::string, bool>> adapters;
    int interstitials;  // sources started: unit 1, then unit 2 because 1 is busy, then Facebook
    int bannerLoads, appOpenLoads;
    bool initialized;
  };
  const Case cases[] = {
      {{{"a", true}}, 1, 1, 1, true},
      {{{"a", true}, {"b", true}}, 2, 2, 2, true},
      {{{"a", true}, {"b", true}, {"c", true}}, 3, 3, 3, true},
      {{{"a", false}, {"b", true}, {"c", false}}, 1, 1, 1, true},
      {{{"a", false}}, 0, 0, 0, false},
      {{}, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    config.simulation.admob.init.adapters = c.adapters;
    config.simulation.facebook.init.latency = 0.05;  // ready before the AdMob status arrives
    Start();
    Run(0.15);  // the status has arrived
    const std::string name = std::to_string(c.adapters.size()) + " adapters";
    EXPECT_EQ(manager->isAdmobInitialized, c.initialized) << name;
    EXPECT_EQ(manager->isInterstitial1Loading, c.interstitials >= 1) << name;
    EXPECT_EQ(manager->isInterstitial2Loading, c.interstitials >= 2) << name;
    EXPECT_EQ(manager->isFacebookInterstitalLoading, c.interstitials >= 3) << name;
    EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobBannerID), 0) << name;
    Run(1);
    EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobBannerID), c.bannerLoads) << name;
    EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobAppOpenAdID), 0) << name;
    Run(1);
    EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobAppOpenAdID), c.appOpenLoads) << name;
    Restart();
  }
}

TEST_F(Manager, WithoutBannersNothingIsWantedOrRequested) {
  config.manager.usingBannerAd = false;
  Start();
  Run(3);
  EXPECT_FALSE(manager->isBannerShowing);
  EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobBannerID), 0);
  EXPECT_TRUE(Sim().Banners().empty());
}

TEST_F(Manager, TheInterstitialPictureWaitsRealTimeEvenWithTheGameClockStopped) {
  Start();
  Run(1);
  engine::Time::timeScale = 0;
  manager->ShowInterstitial();
  EXPECT_TRUE(manager->isDisplayingAd);
  Run(0.45);
  EXPECT_TRUE(Drawn(config.manager.LoadingAd));
  EXPECT_EQ(Shown(), "");
  Run(0.1);
  EXPECT_FALSE(manager->isDisplayingAd);
  EXPECT_FALSE(manager->showAppOpenAd);
  EXPECT_EQ(Shown(), "admobInterstitialID1");
  engine::Time::timeScale = 1;
}

// The waiting overlay draws its pictures in a fixed order, a later one covering an earlier
// one: the no-ad picture comes last, over the loading picture.
TEST_F(Manager, TheNoAdPictureIsDrawnOverTheLoadingPicture) {
  Start();
  const std::string loading = config.manager.LoadingAd, noAd = config.manager.NoAdAvailable;
  struct Case {
    bool displaying, waitingForRewarded, noAdNotice;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {true, false, true, {loading, noAd}},
      {false, true, true, {loading, noAd}},
      {true, true, true, {loading, loading, noAd}},
      {false, false, true, {noAd}},
      {true, false, false, {loading}},
  };
  for (const Case& c : cases) {
    manager->isDisplayingAd = c.displaying;
    manager->isWaitingForRewarded = c.waitingForRewarded;
    manager->isWaitingForNoAdAvailable = c.noAdNotice;
    Frame();
    EXPECT_EQ(engine::Gui::LastImages(), c.drawn) << c.displaying << c.waitingForRewarded << c.noAdNotice;
  }
}

// The rewarded waits, the app-open permit and the delayed requests follow the game clock.
TEST_F(Manager, RewardedWaitsAndThePermitFollowGameTime) {
  for (auto* n : {&config.simulation.admob, &config.simulation.videoAds, &config.simulation.facebook})
    n->defaults.fill = false;
  Start();
  Run(1);
  engine::Time::timeScale = 0.5f;
  manager->FetchAndCheckRewardedAd("500Coins");
  Run(9.9);  // 4.95 game seconds
  EXPECT_TRUE(manager->isWaitingForRewarded);
  Run(0.2);
  EXPECT_FALSE(manager->isWaitingForRewarded);
  EXPECT_TRUE(manager->isWaitingForNoAdAvailable);
  EXPECT_TRUE(Drawn(config.manager.NoAdAvailable));
  Run(2.7);  // 1.35 of the notice's 1.5 game seconds
  EXPECT_TRUE(manager->isWaitingForNoAdAvailable);
  Run(0.4);
  EXPECT_FALSE(manager->isWaitingForNoAdAvailable);
  EXPECT_TRUE(manager->showAppOpenAd) << "nothing cleared it";
  manager->showAppOpenAd = false;
  manager->StartCoroutine(manager->PermitAppOpenAdShow());
  Run(5.9);
  EXPECT_FALSE(manager->showAppOpenAd);
  Run(0.2);
  EXPECT_TRUE(manager->showAppOpenAd);
  engine::Time::timeScale = 1;
}

// A failure reported inside the request clears the loading flag the request had set.
TEST_F(Manager, SynchronousFailuresLeaveNoLoadingFlagBehind) {
  config.simulation.videoAds.defaults.sync = true;
  config.simulation.videoAds.defaults.fill = false;
  config.simulation.admob.defaults.sync = true;
  config.simulation.admob.units[config.manager.admobInterstitialID1].fill = false;
  config.simulation.admob.units[config.manager.admobInterstitialID2].fill = false;
  config.simulation.facebook.init.latency = 0;  // ready before AdMob's chain reaches it
  config.simulation.facebook.defaults.sync = true;
  config.simulation.facebook.units[config.manager.facebookInterstitialID].fill = false;
  Start();
  Run(1);
  EXPECT_FALSE(manager->isVideoAdsInterstitialLoading);
  EXPECT_FALSE(manager->isVideoAdsRewardedLoading);
  EXPECT_FALSE(manager->isInterstitial1Loading);
  EXPECT_FALSE(manager->isInterstitial2Loading);
  EXPECT_FALSE(manager->isFacebookInterstitalLoading);
  EXPECT_TRUE(manager->IsInterstitialReady()) << "the chain went on to unit 3 within the request";
  EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobInterstitialID3), 1);
  manager->ShowInterstitial();
  EXPECT_EQ(Loads(AdNetwork::VideoAds, config.manager.videoAdsInterStitialId), 1)
      << "something is ready, so nothing new is loaded";
  Run(0.6);
  EXPECT_EQ(Shown(), "admobInterstitialID3");
  Cmd("ads close");
  Run(0.2);
  manager->ShowInterstitial();  // nothing ready: VideoAds is asked again, its flag was cleared
  EXPECT_EQ(Loads(AdNetwork::VideoAds, config.manager.videoAdsInterStitialId), 2);
}

TEST_F(Manager, VideoAdsStartFailureIsLoggedOnceAndNeverRetried) {
  config.simulation.videoAds.init.ok = false;
  config.simulation.videoAds.init.message = "no network";
  engine::LogCapture log;
  Start();
  Run(1);
  EXPECT_EQ(log.Count("VIDEO ADS INITIALIZATION FAILED..."), 1);
  EXPECT_FALSE(manager->isVideoAdsInitialized);
  manager->ShowInterstitial();
  manager->FetchAndCheckRewardedAd("500Coins");
  Run(8);
  EXPECT_EQ(log.Count("VIDEO ADS INITIALIZATION FAILED..."), 1);
  EXPECT_EQ(Loads(AdNetwork::VideoAds, config.manager.videoAdsInterStitialId), 0);
  EXPECT_EQ(Loads(AdNetwork::VideoAds, config.manager.videoAdsRewardedId), 0);
}

TEST_F(Manager, ClosedOrHiddenFacebookObjectsLeaveTheirFieldsEmpty) {
  auto& admob = config.simulation.admob;
  for (const std::string& id :
       {config.manager.admobInterstitialID1, config.manager.admobInterstitialID2, config.manager.admobRewardedID,
        config.manager.admobBannerID, config.manager.admobBanner2ID})
    admob.units[id].fill = false;
  config.simulation.videoAds.defaults.fill = false;
  config.simulation.admob.units[config.manager.admobInterstitialID3].fill = false;
  Start();
  Run(2);
  ASSERT_TRUE(manager->isFacebookInterstitialLoaded);
  manager->ShowInterstitial();
  Run(0.6);
  EXPECT_EQ(Shown(), "facebookInterstitialID");
  Cmd("ads close");
  Run(0.2);
  EXPECT_EQ(manager->facebook_interstital, nullptr);
  EXPECT_FALSE(manager->showAppOpenAd) << "a Facebook close starts no permit";

  manager->FetchAndCheckRewardedAd("500Coins");  // AdMob fails, the Facebook video loads
  Run(5.1);
  EXPECT_EQ(Shown(), "facebookRewardedID");
  Cmd("ads skip");
  Run(0.2);
  EXPECT_EQ(manager->facebook_rewarded, nullptr);

  ASSERT_NE(manager->adView, nullptr) << "both AdMob banners failed, the Facebook one is up";
  manager->HideBanner();
  EXPECT_EQ(manager->adView, nullptr);
  EXPECT_FALSE(manager->isBannerLoaded);
  EXPECT_TRUE(Sim().Banners().empty());
}

// A view replaced while its load is on the way may still answer: that answer is ignored.
TEST_F(Manager, AnswersAboutReplacedObjectsAreIgnored) {
  config.simulation.admob.init.adapters = {{"a", true}, {"b", true}};  // two banner requests at once
  auto& unit = config.simulation.admob.units[config.manager.admobBannerID];
  unit.fill = false;
  unit.late = true;
  Start();
  Run(2);
  EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobBannerID), 2);
  EXPECT_EQ(Loads(AdNetwork::Admob, config.manager.admobBanner2ID), 1)
      << "only the failure of the view held now moves on to unit 2";
  ASSERT_NE(manager->bannerView2, nullptr);
  EXPECT_EQ(Sim().Banners().size(), 1u);
}

// Asking again while an AdMob ad is on screen must not replace the object being shown: its
// reward and its close would be lost with it.
TEST_F(Manager, AnAdOnScreenIsNeverReplacedUnderItself) {
  config.manager.usingRewardedAd = false;
  config.simulation.admob.defaults.duration = 0;
  config.simulation.videoAds.defaults.fill = false;  // only AdMob units are ready
  Start();
  Run(1);
  manager->CheckAdmobRewarded();
  Run(0.3);
  manager->FetchAndCheckRewardedAd("500Coins");
  ASSERT_EQ(Shown(), "admobRewardedID");
  manager->FetchAndCheckRewardedAd("500Coins");  // a second press while the ad covers the screen
  manager->ShowInterstitial();                   // and an interstitial request
  Cmd("ads close");
  Run(0.2);
  EXPECT_EQ(engine::Preferences::GetInt("TotalCash"), 500);
  EXPECT_TRUE(manager->isLoadingRewarded) << "the close asked for the next ad";

  manager->ShowInterstitial();
  Run(0.6);
  ASSERT_EQ(Shown(), "admobInterstitialID1");
  manager->ShowInterstitial();  // unit 1 is on screen: the chain moves on to unit 2
  EXPECT_TRUE(manager->isInterstitial2Loading);
  Cmd("ads close");
  Run(0.2);
  EXPECT_TRUE(manager->isInterstitial1Loading) << "its close was heard and asked for unit 1";
  Run(3);
  EXPECT_TRUE(manager->showAppOpenAd) << "and started the permit";
}

TEST_F(Manager, ADestroyedManagerHearsNothingMore) {
  config.simulation.facebook.defaults.late = true;
  config.simulation.admob.defaults.late = true;
  config.simulation.admob.units[config.manager.admobRewardedID].fill = false;
  Start();
  Run(1);
  manager->FetchAndCheckRewardedAd("BuyItem");  // AdMob fails at once, Facebook starts loading
  Run(0.25);
  ASSERT_TRUE(manager->isFacebookRewardedLoading);
  engine::GameObject::Destroy(manager->gameObject());
  Run(2);
  EXPECT_EQ(game::AdsInappManager::instance.Get(), nullptr);
  EXPECT_EQ(Sim().Inspect().pendingCallbacks, 0);
}

}  // namespace
