// Full-screen ads on screen: how long they stay, how they end, what rewards they report.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace {

using sdktest::SimTest;

class Showing : public SimTest {
 protected:
  // Hands back an interstitial that has had a second to load, with its show events going to the
  // journal under the unit's name. Call it after Make and with a latency below one second. A
  // failed load is not reported here, and the clock moves on, so an ad already on screen would
  // lose that second.
  std::unique_ptr<sdk::AdmobInterstitial> LoadedInterstitial(const std::string& unit) {
    auto ad = sim->Admob().CreateInterstitial(unit);
    ad->OnOpened(Rec(unit + " opened"));
    ad->OnClosed(Rec(unit + " closed"));
    ad->OnFailedToShow(Rec(unit + " show failed"));
    ad->Load();
    Run(1);
    return ad;
  }
};

TEST_F(Showing, AShownAdCountsDownAndClosesByItself) {
  settings.admob.defaults.duration = 2;
  Make();
  auto ad = LoadedInterstitial("int-1");
  ad->Show();
  EXPECT_EQ(Journal(), "") << "the open notice comes in a later frame";
  auto on = sim->OnScreen();
  ASSERT_TRUE(on);
  EXPECT_EQ(on->network, sdk::AdNetwork::Admob);
  EXPECT_EQ(on->format, sdk::AdFormat::Interstitial);
  EXPECT_EQ(on->unitId, "int-1");
  // The countdown starts with Show itself and no frame has run yet, so the full two seconds are
  // left.
  EXPECT_NEAR(on->secondsLeft, 2, 1e-9);
  Run(1);
  EXPECT_EQ(Journal(), "int-1 opened");
  // The tolerance of 0.02 is a little more than one frame of 1/60 s, by which the countdown may be
  // off.
  EXPECT_NEAR(sim->OnScreen()->secondsLeft, 1, 0.02);
  // Brings the time since Show to 2.1 s, just past the duration of 2.
  Run(1.1);
  EXPECT_FALSE(sim->OnScreen());
  EXPECT_EQ(Journal(), "int-1 opened|int-1 closed");
  EXPECT_FALSE(ad->IsLoaded()) << "a show uses the ad up";
}

TEST_F(Showing, ZeroDurationStaysUntilClosed) {
  settings.admob.defaults.duration = 0;
  Make();
  auto ad = LoadedInterstitial("int-1");
  ad->Show();
  Run(120, 1);
  ASSERT_TRUE(sim->OnScreen());
  // A negative value marks an ad without a countdown; zero would look like one about to end.
  EXPECT_LT(sim->OnScreen()->secondsLeft, 0);
  EXPECT_TRUE(sim->Command("ads close").ok);
  // The closed notice needs a frame to be delivered, just like the opened one.
  Frame();
  EXPECT_EQ(Journal(), "int-1 opened|int-1 closed");
}

TEST_F(Showing, FailedShowsReportWhyAndPutNothingOnScreen) {
  settings.admob.units["int-2"].showFail = true;
  settings.admob.units["int-2"].showError = "Renderer lost";
  Make();
  auto good = LoadedInterstitial("int-1");
  auto bad = LoadedInterstitial("int-2");
  // Never loaded, so its Show is refused for a different reason than the one of int-2.
  auto never = sim->Admob().CreateInterstitial("int-3");
  never->OnFailedToShow(Rec("int-3 show failed"));
  bad->Show();
  never->Show();
  EXPECT_FALSE(sim->OnScreen());
  Frame();
  // Both refusals are held until the frame and then delivered in the order of the Show calls.
  EXPECT_EQ(Journal(), "int-2 show failed:Renderer lost|int-3 show failed:not loaded");
  // A show that fails this way uses the ad up, unlike one refused because another ad is on screen.
  EXPECT_FALSE(bad->IsLoaded());
  EXPECT_EQ(Unit("int-2")->notServed, "show failed: Renderer lost");
  // The failed attempts must not have occupied the screen, so a loaded ad can still take it.
  good->Show();
  EXPECT_TRUE(sim->OnScreen());
}

TEST_F(Showing, OnlyOneFullScreenAdAtATime) {
  Make();
  auto a = LoadedInterstitial("int-1");
  auto b = LoadedInterstitial("int-2");
  a->Show();
  // The first ad holds the screen from its Show call on, before its opened notice is delivered, so
  // this call is already refused.
  b->Show();
  Frame();
  EXPECT_EQ(Journal(), "int-1 opened|int-2 show failed:another ad is on screen");
  EXPECT_TRUE(b->IsLoaded()) << "the refused ad can still be shown later";
  EXPECT_EQ(sim->OnScreen()->unitId, "int-1");
}

// How a rewarded ad of each network reports its end, by how it ended and the reward setting.
TEST_F(Showing, RewardedEndingsOfEveryNetwork) {
  struct Case {
    sdk::RewardMode reward;
    const char* command;  // how the ad ends
    const char* admob;
    const char* videoAds;
    const char* facebook;
  };
  // The reward setting decides what a watched ad reports: for VideoAds, granted gives completion
  // state 1, skipped 0 and unknown 2. The skip command overrides a granted reward, so its row
  // matches the skipped one. After kill, Facebook reports a destroyed screen and no closed notice.
  const Case cases[] = {
      {sdk::RewardMode::Granted, "ads close", "earned|closed", "complete 1", "completed|closed"},
      {sdk::RewardMode::Skipped, "ads close", "closed", "complete 0", "not completed|closed"},
      {sdk::RewardMode::Unknown, "ads close", "closed", "complete 2", "not completed|closed"},
      {sdk::RewardMode::Granted, "ads skip", "closed", "complete 0", "not completed|closed"},
      {sdk::RewardMode::Granted, "ads kill", "", "", "screen destroyed"},
  };
  struct Show : sdk::VideoAdsShowListener, sdk::VideoAdsLoadListener, sdk::VideoAdsInitListener {
    // Not owned, and unset until the test points it at the fixture's journal; that has to happen
    // before a callback can write to it.
    std::vector<std::string>* journal;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(sdk::VideoAdsInitError, const std::string&) override {}
    void OnVideoAdsAdLoaded(const std::string&) override {}
    void OnVideoAdsFailedToLoad(const std::string&, sdk::VideoAdsLoadError, const std::string&) override {}
    void OnVideoAdsShowFailure(const std::string&, sdk::VideoAdsShowError, const std::string& m) override {
      journal->push_back("failure " + m);
    }
    // Start and click stay silent so that the journal holds only how the ad ended.
    void OnVideoAdsShowStart(const std::string&) override {}
    void OnVideoAdsShowClick(const std::string&) override {}
    void OnVideoAdsShowComplete(const std::string&, sdk::ShowCompletionState s) override {
      journal->push_back("complete " + std::to_string(static_cast<int>(s)));
    }
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.command) + " reward " + std::to_string(int(c.reward));
    for (auto* n : {&settings.admob, &settings.videoAds, &settings.facebook}) {
      n->defaults.reward = c.reward;
      // Zero duration keeps the ad up until the command, so the countdown cannot be what ended it.
      n->defaults.duration = 0;
      n->init.latency = 0;
    }
    Make();
    auto listener = std::make_shared<Show>();
    listener->journal = &journal;
    sim->VideoAds().Initialize("game", false, listener);
    sim->Facebook().Initialize();
    Frame();

    // The three networks take turns in one simulator. Each part needs an empty journal and a free
    // screen, so an ad left showing by one part would make the next Show fail.
    journal.clear();
    auto admob = sim->Admob().CreateRewarded("rew");
    admob->OnEarnedReward(Rec("earned"));
    admob->OnClosed(Rec("closed"));
    admob->Load();
    Run(1);
    admob->Show();
    Frame();
    sim->Command(c.command);
    Run(0.1);
    EXPECT_EQ(Journal(), c.admob) << name;

    journal.clear();
    sim->VideoAds().Load("vid-rew", listener);
    Run(1);
    sim->VideoAds().Show("vid-rew", listener);
    EXPECT_EQ(sim->OnScreen()->format, sdk::AdFormat::Rewarded) << name;
    sim->Command(c.command);
    Run(0.1);
    EXPECT_EQ(Journal(), c.videoAds) << name;

    journal.clear();
    auto fb = sim->Facebook().CreateRewardedVideo("fb-rew");
    fb->OnCompleted(Rec("completed"));
    fb->OnNotCompleted(Rec("not completed"));
    fb->OnClosed(Rec("closed"));
    fb->OnScreenDestroyed(Rec("screen destroyed"));
    fb->LoadAd();
    Run(1);
    EXPECT_TRUE(fb->Show());
    sim->Command(c.command);
    Run(0.1);
    EXPECT_EQ(Journal(), c.facebook) << name;
    // Checked for every ending, kill included: even when the ad ends abnormally, the screen must
    // be free again.
    EXPECT_FALSE(sim->OnScreen()) << name;
  }
}

TEST_F(Showing, TheWindowsCloseControlEndsTheAd) {
  // Far longer than the test runs, so only the close control can have ended the ad. Closing it
  // early brings the closed notice without the reward.
  settings.admob.defaults.duration = 30;
  Make();
  auto ad = sim->Admob().CreateRewarded("rew");
  ad->OnEarnedReward(Rec("earned"));
  ad->OnClosed(Rec("closed"));
  ad->Load();
  Run(1);
  ad->Show();
  sim->CloseShownAd(/*watchedToEnd=*/false);
  Frame();
  EXPECT_EQ(Journal(), "closed");
}

TEST_F(Showing, FacebookShowReturnsFalseWhenItCannotShow) {
  settings.facebook.init.latency = 0;
  settings.facebook.units["fb-bad"].showFail = true;
  Make();
  sim->Facebook().Initialize();
  Frame();
  auto unloaded = sim->Facebook().CreateInterstitial("fb-int");
  // Facebook answers a refused show through the return value of the call, here because nothing was
  // loaded.
  EXPECT_FALSE(unloaded->Show());
  auto bad = sim->Facebook().CreateInterstitial("fb-bad");
  bad->LoadAd();
  Run(1);
  EXPECT_TRUE(bad->IsLoaded());
  // Loaded this time, so the false comes from the showFail setting alone.
  EXPECT_FALSE(bad->Show());
  EXPECT_FALSE(sim->OnScreen());
  bad->Dispose();
  EXPECT_FALSE(bad->IsValid());
}

TEST_F(Showing, AppOpenAdsAreHandedOverLoadedAndRepeatedAnswersAreSeparateAds) {
  settings.admob.units["open-2"].fill = false;
  settings.admob.units["open-1"].twice = true;
  Make();
  std::vector<std::unique_ptr<sdk::AdmobAppOpenAd>> got;
  std::string error;
  // Serves both requests. A fill passes ownership of a new ad, which is moved into the list; a
  // failure passes an error, whose text is copied out because only a pointer to it is given.
  auto keep = [&](std::unique_ptr<sdk::AdmobAppOpenAd> ad, const sdk::AdError* e) {
    if (ad) got.push_back(std::move(ad));
    if (e) error = e->message;
  };
  sim->Admob().LoadAppOpenAd("open-1", sdk::ScreenOrientation::Portrait, keep);
  sim->Admob().LoadAppOpenAd("open-2", sdk::ScreenOrientation::Portrait, keep);
  EXPECT_TRUE(got.empty());
  Run(1);
  // Both ads come from open-1, whose answer is repeated; open-2 adds only the error. Each answer
  // carries its own object with its own id.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0]->Id(), got[1]->Id());
  EXPECT_EQ(error, "No fill");
  got[0]->OnPresented(Rec("presented"));
  got[0]->OnPaid(Rec("paid"));
  got[0]->OnDismissed(Rec("dismissed"));
  got[0]->Show();
  EXPECT_EQ(sim->OnScreen()->format, sdk::AdFormat::AppOpen);
  got[1].reset();  // destroying the twin leaves the shown ad alone
  sim->Command("close");
  Run(0.1);
  // The twice setting repeats the events of the shown ad as well as its load answer, so each
  // notice appears two times in a row.
  EXPECT_EQ(Journal(), "presented|presented|paid|paid|dismissed|dismissed");
}

}  // namespace
