// Loads of the stand-in networks: latency, fill, synchronous failures, repeated and missing
// answers, answers for destroyed objects.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "sim_fixture.h"

namespace {

using sdk::UnitState;
using sdktest::SimTest;

class Loading : public SimTest {};

TEST_F(Loading, AnswerComesInTheFirstFrameAfterTheLatencyNeverInsideTheCall) {
  const double latencies[] = {0, 0.25, 1.0};
  // Each pass builds a fresh simulator, since the latency has to be in the settings before Make.
  for (double latency : latencies) {
    settings.admob.defaults.latency = latency;
    Make();
    // Entries of the previous pass must go: the wait below runs only while the journal is empty,
    // so a leftover "loaded" would end it before the first frame.
    journal.clear();
    auto ad = sim->Admob().CreateInterstitial("int-1");
    ad->OnLoaded(Rec("loaded"));
    ad->Load();
    EXPECT_EQ(Journal(), "") << latency;
    EXPECT_FALSE(ad->IsLoaded());
    // The wait gives up five seconds after the request, so an answer that never comes fails the
    // checks below instead of looping for ever.
    const double asked = t;
    while (journal.empty() && t < asked + 5) Frame();
    EXPECT_EQ(Journal(), "loaded") << latency;
    // The answer belongs to the first frame at or after asked + latency. For 0.25 that puts the
    // elapsed time between 0.25 and about 0.267, one frame later; 1e-9 absorbs the rounding of
    // summed frame times.
    EXPECT_GE(t - asked, latency - 1e-9) << latency;
    EXPECT_LT(t - asked, latency + 1.0 / 60 + 1e-9) << latency;
    EXPECT_TRUE(ad->IsLoaded());
  }
}

TEST_F(Loading, AHandlerThatLoadsAgainIsAnsweredInALaterFrameOnly) {
  settings.admob.defaults.latency = 0;
  Make();
  auto ad = sim->Admob().CreateInterstitial("int-1");
  int answers = 0;
  ad->OnLoaded([&](const sdk::AdEvent&) {
    ++answers;
    // With zero latency this new answer is due at once. A pump that kept delivering whatever was
    // due would call this handler again and again without returning.
    ad->Load();
  });
  ad->Load();
  // The fixture's clock t is not moved here, so the second Pump at t + 10.01 is only a hundredth
  // of a second later, yet it is the one that delivers the second answer.
  sim->Pump(t + 10);  // one Pump, however much time passed
  EXPECT_EQ(answers, 1);
  sim->Pump(t + 10.01);
  EXPECT_EQ(answers, 2);
}

TEST_F(Loading, NoFillFailsWithTheUnitsErrorAndTellsTheInspector) {
  // The override touches int-2 alone; int-1 keeps the network defaults and is filled.
  settings.admob.units["int-2"].fill = false;
  settings.admob.units["int-2"].error = "Nothing to show";
  Make();
  auto a = sim->Admob().CreateInterstitial("int-1");
  auto b = sim->Admob().CreateInterstitial("int-2");
  a->OnLoaded(Rec("1 loaded"));
  // Registered so that a wrong success would show up in the journal as "2 loaded".
  b->OnLoaded(Rec("2 loaded"));
  b->OnFailedToLoad(Rec("2 failed"));
  a->Load();
  b->Load();
  Run(1);
  EXPECT_EQ(Journal(), "1 loaded|2 failed:Nothing to show");
  EXPECT_FALSE(b->IsLoaded());
  // Asserted because the next lines dereference the pointer.
  ASSERT_NE(Unit("int-2"), nullptr);
  // A failed load puts the unit back to Idle, and the reason survives in notServed, prefixed with
  // the kind of failure.
  EXPECT_EQ(Unit("int-2")->state, UnitState::Idle);
  EXPECT_EQ(Unit("int-2")->notServed, "no fill: Nothing to show");
  EXPECT_EQ(Unit("int-1")->state, UnitState::Loaded);
  EXPECT_EQ(Unit("int-1")->notServed, "");
}

TEST_F(Loading, MissingUnitIdIsNeverFilled) {
  Make();
  auto ad = sim->Admob().CreateRewarded("");
  ad->OnFailedToLoad(Rec("failed"));
  ad->Load();
  Run(1);
  EXPECT_EQ(Journal(), "failed:Missing ad unit id");
}

TEST_F(Loading, SyncUnitsFailInsideTheCallButStillSucceedLater) {
  settings.facebook.defaults.sync = true;
  settings.facebook.init.latency = 0;
  settings.facebook.units["fb-bad"].fill = false;
  Make();
  sim->Facebook().Initialize();
  // The start has zero latency but is still answered by a frame, so this one must pass before the
  // loads.
  Frame();
  auto bad = sim->Facebook().CreateInterstitial("fb-bad");
  auto good = sim->Facebook().CreateInterstitial("fb-good");
  bad->OnFailed(Rec("bad failed"));
  good->OnLoaded(Rec("good loaded"));
  bad->LoadAd();
  EXPECT_EQ(Journal(), "bad failed:No fill");
  good->LoadAd();
  // The sync setting brings only failures forward; a fill still waits for a later frame, so the
  // journal has not grown.
  EXPECT_EQ(Journal(), "bad failed:No fill");
  Run(1);
  EXPECT_EQ(Journal(), "bad failed:No fill|good loaded");
}

TEST_F(Loading, TwiceDeliversACopyInTheSameFrameOrAfterTheGap) {
  struct Case {
    double gap;
    int afterFirstFrame;
  };
  // With gap 0 both copies arrive in the first frame, giving 2. With gap 0.5 that frame brings 1
  // and the copy follows within the next second. The final count of 2 also rules out a third.
  const Case cases[] = {{0, 2}, {0.5, 1}};
  for (const Case& c : cases) {
    settings.admob.defaults.twice = true;
    settings.admob.defaults.twiceGap = c.gap;
    settings.admob.defaults.latency = 0;
    Make();
    auto ad = sim->Admob().CreateInterstitial("int-1");
    int n = 0;
    ad->OnLoaded([&](const sdk::AdEvent&) { ++n; });
    ad->Load();
    Frame();
    EXPECT_EQ(n, c.afterFirstFrame) << c.gap;
    Run(1);
    EXPECT_EQ(n, 2) << c.gap;
  }
}

TEST_F(Loading, NeverLeavesTheLoadHangingForEver) {
  settings.videoAds.units["vid-int"].never = true;
  settings.videoAds.init.latency = 0;
  Make();
  // Counts every callback except the expected completed start, so any answer to the load, good or
  // bad, makes calls non-zero.
  struct Listener : sdk::VideoAdsLoadListener, sdk::VideoAdsInitListener {
    int calls = 0;
    void OnInitializationComplete() override {}
    void OnInitializationFailed(sdk::VideoAdsInitError, const std::string&) override { ++calls; }
    void OnVideoAdsAdLoaded(const std::string&) override { ++calls; }
    void OnVideoAdsFailedToLoad(const std::string&, sdk::VideoAdsLoadError, const std::string&) override { ++calls; }
  };
  auto l = std::make_shared<Listener>();
  sim->VideoAds().Initialize("game", false, l);
  Frame();
  sim->VideoAds().Load("vid-int", l);
  Run(60, 0.5);
  EXPECT_EQ(l->calls, 0);
  // The unit stays in Loading, and notServed is what tells a waiting request from one that will
  // not be answered.
  EXPECT_EQ(Unit("vid-int")->state, UnitState::Loading);
  EXPECT_EQ(Unit("vid-int")->notServed, "the network does not answer");
}

TEST_F(Loading, ADestroyedObjectHearsNothingUnlessTheUnitAnswersLate) {
  for (bool late : {false, true}) {
    settings.admob.defaults.late = late;
    Make();
    journal.clear();
    auto old = sim->Admob().CreateBannerView("ban-1", {320, 50}, sdk::AdmobBannerPosition::Bottom);
    // Kept now because the object is gone by the time the ids are compared.
    const auto oldId = old->Id();
    std::uint64_t heardFrom = 0;
    // Records the sender rather than a flag: both views share the unit id, so only the object id
    // shows whose answer arrived.
    old->OnLoaded([&](const sdk::AdEvent& e) { heardFrom = e.sender; });
    old->Load();
    old.reset();  // replaced while its load is on the way
    auto fresh = sim->Admob().CreateBannerView("ban-1", {320, 50}, sdk::AdmobBannerPosition::Bottom);
    EXPECT_NE(fresh->Id(), oldId);
    Run(1);
    // Zero means the handler never ran; with late set, the answer still carries the id of the
    // destroyed view.
    EXPECT_EQ(heardFrom, late ? oldId : 0u) << late;
    EXPECT_TRUE(sim->Banners().empty()) << "a destroyed view is never drawn";
  }
}

TEST_F(Loading, ObjectsOutlivingTheSimulatorAreHarmless) {
  Make();
  auto ad = sim->Admob().CreateInterstitial("int-1");
  auto view = sim->Facebook().CreateAdView("fb-ban", sdk::FacebookBannerSize::Banner50);
  ad->Load();
  // The simulator goes away with a load still pending. The calls after it must cope with having no
  // simulator behind them, and both objects then report that they hold nothing usable.
  sim.reset();
  ad->Load();
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());
  view->Dispose();
  EXPECT_FALSE(view->IsValid());
}

}  // namespace
