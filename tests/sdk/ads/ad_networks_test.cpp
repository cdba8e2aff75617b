// Network start-up, banners on screen, the inspector's view and the text commands.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "sim_fixture.h"

namespace {

using sdk::AdapterState;
using sdktest::SimTest;

class Networks : public SimTest {};

TEST_F(Networks, AdmobReportsEveryAdapterInOrder) {
  settings.admob.init.adapters = {{"zeta", true}, {"alpha", false}, {"mid", true}};
  // The answer is due at 0.3 s, so it is still out after the first run of 0.2 s and has arrived
  // after the second, at 0.4 s.
  settings.admob.init.latency = 0.3;
  Make();
  std::vector<sdk::AdmobInitStatus> calls;
  sim->Admob().Initialize([&](const sdk::AdmobInitStatus& s) { calls.push_back(s); });
  EXPECT_EQ(sim->Inspect().networks[0].readiness, "starting");
  Run(0.2);
  EXPECT_TRUE(calls.empty());
  Run(0.2);
  // Exactly one answer, asserted because calls[0] is read next.
  ASSERT_EQ(calls.size(), 1u);
  const sdk::AdapterStatusMap want = {
      {"zeta", AdapterState::Ready}, {"alpha", AdapterState::NotReady}, {"mid", AdapterState::Ready}};
  EXPECT_EQ(calls[0].adapters, want);
  EXPECT_EQ(sim->Inspect().networks[0].readiness, "ready");
}

TEST_F(Networks, AFailedStartLeavesNoAdapterReadyAndLoadsUnserved) {
  settings.admob.init.ok = false;
  settings.admob.init.message = "Offline";
  Make();
  std::vector<sdk::AdmobInitStatus> calls;
  sim->Admob().Initialize([&](const sdk::AdmobInitStatus& s) { calls.push_back(s); });
  Run(1);
  ASSERT_EQ(calls.size(), 1u);
  // A failed start is still answered through the same callback, once, and whatever adapters it
  // lists are all NotReady.
  for (const auto& [name, state] : calls[0].adapters) EXPECT_EQ(state, AdapterState::NotReady) << name;
  EXPECT_EQ(sim->Inspect().networks[0].readiness, "failed: Offline");
  auto ad = sim->Admob().CreateInterstitial("int-1");
  ad->OnFailedToLoad(Rec("failed"));
  ad->Load();
  Run(1);
  // The load is refused for the state the start left behind, not for a lack of fill, and the
  // handler gets that reason as its message.
  EXPECT_EQ(Journal(), "failed:no adapter is ready");
}

// Writes start and load callbacks into one list, so their order relative to each other can be
// compared. A failed start keeps its message, while a failed load keeps the unit id and the number
// of its error, as in "load failed vid-int 0".
struct InitRecorder : sdk::VideoAdsInitListener, sdk::VideoAdsLoadListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("complete"); }
  void OnInitializationFailed(sdk::VideoAdsInitError, const std::string& m) override { heard.push_back("failed " + m); }
  void OnVideoAdsAdLoaded(const std::string& id) override { heard.push_back("loaded " + id); }
  void OnVideoAdsFailedToLoad(const std::string& id, sdk::VideoAdsLoadError e, const std::string&) override {
    heard.push_back("load failed " + id + " " + std::to_string(static_cast<int>(e)));
  }
};

TEST_F(Networks, VideoAdsStartUpOutcomes) {
  struct Case {
    bool ok;
    bool twice;
    const char* heard;
    bool ready;
  };
  // The middle row shows that a load after a failed start is answered with an error rather than
  // dropped. The last row doubles the start notice, which must not double the load that follows.
  const Case cases[] = {
      {true, false, "complete|loaded vid-int", true},
      {false, false, "failed Blocked|load failed vid-int 0", false},
      {true, true, "complete|complete|loaded vid-int", true},
  };
  for (const Case& c : cases) {
    settings.videoAds.init.ok = c.ok;
    settings.videoAds.init.twice = c.twice;
    settings.videoAds.init.message = "Blocked";
    Make();
    auto l = std::make_shared<InitRecorder>();
    sim->VideoAds().Initialize("game", false, l);
    // Initialize only asks; even the starts that succeed are not finished when the call returns.
    EXPECT_FALSE(sim->VideoAds().IsInitialized());
    Run(1);
    EXPECT_EQ(sim->VideoAds().IsInitialized(), c.ready);
    // Requested in every case, also after a failed start, since each expected text ends with the
    // load's answer.
    sim->VideoAds().Load("vid-int", l);
    Run(2);
    std::string heard;
    for (const auto& h : l->heard) heard += (heard.empty() ? "" : "|") + h;
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(Networks, AListenerThatHasGoneAwayIsNotCalled) {
  Make();
  auto l = std::make_shared<InitRecorder>();
  sim->VideoAds().Initialize("game", false, l);
  // The test gives up its reference while the answer is still pending. The start must finish all
  // the same, so becoming initialised cannot depend on a listener being there.
  l.reset();
  Run(1);
  EXPECT_TRUE(sim->VideoAds().IsInitialized());
}

TEST_F(Networks, FacebookIsUsableOnlyOnceItsStartHasAnswered) {
  settings.facebook.init.latency = 0.5;
  Make();
  sim->Facebook().Initialize();
  EXPECT_FALSE(sim->Facebook().IsInitialized());
  Run(0.6);
  EXPECT_TRUE(sim->Facebook().IsInitialized());
  // The second half repeats the start with a failing network. Make comes after the change because
  // the simulator is built from these settings.
  settings.facebook.init.ok = false;
  Make();
  sim->Facebook().Initialize();
  Run(1);
  EXPECT_FALSE(sim->Facebook().IsInitialized());
  auto v = sim->Facebook().CreateRewardedVideo("fb-rew");
  v->OnFailed(Rec("failed"));
  v->LoadAd();
  Run(1);
  // A failed start leaves the network uninitialised for good here: the load a second later is
  // answered with that reason.
  EXPECT_EQ(Journal(), "failed:network not initialised");
}

TEST_F(Networks, BannersAreDrawnWhileLoadedAndNotHiddenOrDisposed) {
  settings.facebook.init.latency = 0;
  Make();
  sim->Facebook().Initialize();
  Frame();
  auto admob = sim->Admob().CreateBannerView(
      "ban-1", sim->Admob().AnchoredAdaptiveBannerSize(540, sdk::ScreenOrientation::Portrait),
      sdk::AdmobBannerPosition::Top);
  auto fb = sim->Facebook().CreateAdView("fb-ban", sdk::FacebookBannerSize::Banner90);
  admob->Load();
  // A Show before the load is refused and not remembered: once the ad has loaded, the view is
  // still missing from the list until Show is called again.
  EXPECT_FALSE(fb->Show(sdk::FacebookBannerPosition::Bottom)) << "not loaded yet";
  fb->LoadAd();
  // Both loads are still on their way, so neither view counts as visible yet.
  EXPECT_TRUE(sim->Banners().empty());
  Run(1);
  auto shown = sim->Banners();
  ASSERT_EQ(shown.size(), 1u) << "AdMob views show themselves, Facebook views wait for Show";
  EXPECT_EQ(shown[0].network, sdk::AdNetwork::Admob);
  EXPECT_EQ(shown[0].slot, sdk::BannerSlot::Top);
  // The size comes from AnchoredAdaptiveBannerSize for a width of 540 in portrait, which gives 540
  // by 81.
  EXPECT_EQ(shown[0].width, 540);
  EXPECT_EQ(shown[0].height, 81);
  EXPECT_TRUE(fb->Show(sdk::FacebookBannerPosition::Bottom));
  // Hiding takes the view off the list without dropping its ad, as the later Show brings it back
  // with no new load.
  admob->Hide();
  shown = sim->Banners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].network, sdk::AdNetwork::Facebook);
  EXPECT_EQ(shown[0].slot, sdk::BannerSlot::Bottom);
  EXPECT_EQ(shown[0].height, 90);
  fb->Dispose();
  admob->Show();
  // One banner proves two things at once: Dispose removed the Facebook view and Show restored the
  // AdMob one.
  EXPECT_EQ(sim->Banners().size(), 1u);
  // Destroying the object is enough to take its banner down; no Hide is needed first.
  admob.reset();
  EXPECT_TRUE(sim->Banners().empty());
}

TEST_F(Networks, BannerRectanglesFollowTheirSlot) {
  struct Case {
    sdk::BannerSlot slot;
    engine::Rect want;
  };
  // The numbers are for a 320 by 50 banner on a 540 by 960 screen. Centred x is (540 - 320) / 2 =
  // 110 and right-aligned x is 540 - 320 = 220; bottom y is 960 - 50 = 910 and middle y is (960 -
  // 50) / 2 = 455.
  const Case cases[] = {
      {sdk::BannerSlot::Top, {110, 0, 320, 50}},        {sdk::BannerSlot::Bottom, {110, 910, 320, 50}},
      {sdk::BannerSlot::TopLeft, {0, 0, 320, 50}},      {sdk::BannerSlot::TopRight, {220, 0, 320, 50}},
      {sdk::BannerSlot::BottomLeft, {0, 910, 320, 50}}, {sdk::BannerSlot::BottomRight, {220, 910, 320, 50}},
      {sdk::BannerSlot::Center, {110, 455, 320, 50}},
  };
  for (const Case& c : cases) {
    // Only the slot is set, so the expected 320 by 50 relies on the default size of VisibleBanner.
    sdk::VisibleBanner b;
    b.slot = c.slot;
    engine::Rect r = sdk::BannerRect(b, 540, 960);
    EXPECT_EQ(r.x, c.want.x) << int(c.slot);
    EXPECT_EQ(r.y, c.want.y) << int(c.slot);
    EXPECT_EQ(r.w, c.want.w) << int(c.slot);
    EXPECT_EQ(r.h, c.want.h) << int(c.slot);
  }
}

TEST_F(Networks, TheInspectorFollowsAUnitThroughItsLife) {
  settings.admob.defaults.duration = 1;
  Make();
  auto ad = sim->Admob().CreateInterstitial("int-1");
  // Creating the object is enough for the unit to be listed; no load has been asked for yet.
  EXPECT_EQ(Unit("int-1")->state, sdk::UnitState::Idle);
  ad->Load();
  EXPECT_EQ(Unit("int-1")->state, sdk::UnitState::Loading);
  EXPECT_EQ(Unit("int-1")->lastEvent, "load requested");
  Run(1);
  EXPECT_EQ(Unit("int-1")->state, sdk::UnitState::Loaded);
  ad->Show();
  EXPECT_EQ(Unit("int-1")->state, sdk::UnitState::Showing);
  // Just past the one-second duration, so the ad ends by its own countdown and the last event
  // reads "closed after the end".
  Run(1.1);
  const sdk::UnitInspection* u = Unit("int-1");
  EXPECT_EQ(u->state, sdk::UnitState::Idle);
  EXPECT_EQ(u->lastEvent, "closed after the end");
  EXPECT_EQ(u->format, sdk::AdFormat::Interstitial);
  EXPECT_EQ(u->loads, 1);
  EXPECT_EQ(u->fills, 1);
  EXPECT_EQ(u->shows, 1);
  ad.reset();
  // The inspector's entry belongs to the unit id, not to the object, so it can still be read after
  // the ad is destroyed.
  EXPECT_EQ(Unit("int-1")->lastEvent, "destroyed");
}

// Each command changes what it names and nothing else.
TEST_F(Networks, CommandsChangeTheNamedSettings) {
  // The check is a plain function pointer, so the lambdas in the table cannot capture anything and
  // see only the settings passed to them.
  struct Case {
    const char* command;
    bool (*check)(const sdk::SimSettings&);
  };
  using S = const sdk::SimSettings&;
  // A "*" in the unit's place changes the network's defaults, and in the network's place it
  // reaches several networks. The leading "ads" may be left out, as in the second row. A unit may
  // also be named by its manager field: admobInterstitialID2 stands for int-2, whose latency
  // becomes 2.5 while int-1 stays at 0.5.
  const Case cases[] = {
      {"ads admob * fill off", [](S s) { return !s.admob.defaults.fill && s.facebook.defaults.fill; }},
      {"admob int-2 fill off", [](S s) { return !s.admob.For("int-2").fill && s.admob.For("int-1").fill; }},
      {"ads admob admobInterstitialID2 latency 2.5",
       [](S s) { return s.admob.For("int-2").latency == 2.5 && s.admob.For("int-1").latency == 0.5; }},
      {"ads * * showfail on", [](S s) { return s.admob.defaults.showFail && s.videoAds.defaults.showFail; }},
      {"ads videoads vid-rew reward unknown",
       [](S s) { return s.videoAds.For("vid-rew").reward == sdk::RewardMode::Unknown; }},
      {"ads facebook * error Server is down", [](S s) { return s.facebook.defaults.error == "Server is down"; }},
      {"ads admob * duration 0", [](S s) { return s.admob.defaults.duration == 0; }},
      {"ads admob * twice on", [](S s) { return s.admob.defaults.twice; }},
      {"ads admob * twicegap 0.25", [](S s) { return s.admob.defaults.twiceGap == 0.25; }},
      {"ads admob * never on", [](S s) { return s.admob.defaults.never; }},
      {"ads admob * sync on", [](S s) { return s.admob.defaults.sync; }},
      {"ads admob * late on", [](S s) { return s.admob.defaults.late; }},
      {"ads videoads init fail No connection",
       [](S s) { return !s.videoAds.init.ok && s.videoAds.init.message == "No connection"; }},
      {"ads facebook init latency 3", [](S s) { return s.facebook.init.latency == 3; }},
      {"ads admob adapter extra notready",
       [](S s) { return s.admob.init.adapters.size() == 2 && !s.admob.init.adapters[1].second; }},
      {"ads admob adapters none", [](S s) { return s.admob.init.adapters.empty(); }},
  };
  for (const Case& c : cases) {
    // Every command starts from default settings, so a row cannot pass on what an earlier one
    // changed.
    settings = {};
    Make();
    // Opened after Make so that only lines logged by the command itself are counted.
    engine::LogCapture log;
    sdk::CommandResult r = sim->Command(c.command);
    EXPECT_TRUE(r.ok) << c.command << ": " << r.message;
    EXPECT_TRUE(log.Lines().empty()) << c.command;
    EXPECT_TRUE(c.check(sim->Settings())) << c.command;
    // Check judges the words without a simulator and has to agree with Command on every command
    // that works.
    EXPECT_TRUE(sdk::AdSimulator::Check(c.command).ok) << c.command;
  }
}

TEST_F(Networks, BadCommandsLogOneLineAndChangeNothing) {
  struct Case {
    const char* command;
    bool wordsAreRight;  // refused only for what it finds when it runs, so Check passes it
  };
  // Among the rows, 86401 is one past the longest allowed time of 86400 seconds and 1e999 is too
  // large for a double. Words left over after a complete command are refused too. For close and
  // click the wording is right, but no ad is on screen to act on.
  const Case bad[] = {{"", false},
                      {"ads", false},
                      {"ads admob", false},
                      {"ads admob int-1", false},
                      {"ads admob int-1 fill maybe", false},
                      {"ads admob int-1 latency -1", false},
                      {"ads admob int-1 latency soon", false},
                      {"ads admob int-1 latency 86401", false},
                      {"ads admob int-1 twicegap 1e999", false},
                      {"ads admob int-1 reward on extra", false},
                      {"ads admob int-1 colour red", false},
                      {"ads mystery * fill off", false},
                      {"ads videoads adapter x ready", false},
                      {"ads admob adapters none extra", false},
                      {"ads admob init sometimes", false},
                      {"ads * init latency 1 2", false},
                      {"ads * init never", false},
                      {"ads admob int-1 fill on extra", false},
                      {"ads close", true},
                      {"ads click", true},
                      {"ads facebook facebookBannerID fill off", true}};
  for (const auto& [command, wordsAreRight] : bad) {
    EXPECT_EQ(sdk::AdSimulator::Check(command).ok, wordsAreRight) << command;
    // A fresh simulator for each row keeps a change that slipped through from blurring the next
    // one.
    Make();
    engine::LogCapture log;
    sdk::CommandResult r = sim->Command(command);
    EXPECT_FALSE(r.ok) << command;
    EXPECT_EQ(log.Lines().size(), 1u) << command;
    EXPECT_EQ(sim->Settings().admob.For("int-1").fill, true) << command;
    // A unit entry may exist, but it must not carry a latency: the unit's latency is an optional
    // override, empty unless it was set.
    EXPECT_TRUE(sim->Settings().admob.units.empty() || !sim->Settings().admob.units.begin()->second.latency) << command;
    // The default is one adapter, so this catches "adapters none extra" clearing the list before
    // noticing the extra word, and "init never" taking effect.
    EXPECT_TRUE(sim->Settings().admob.init.adapters.size() == 1 && !sim->Settings().admob.init.never) << command;
  }
}

TEST_F(Networks, ResetRestoresTheConfiguration) {
  // Differs from the built-in 0.5, so getting 0.1 back shows that reset returns to the
  // configuration and not to the built-in defaults.
  settings.admob.defaults.latency = 0.1;
  Make();
  sim->Command("ads admob * latency 9");
  // An override on a single unit has to be dropped as well, not just the network-wide change.
  sim->Command("ads admob int-1 fill off");
  EXPECT_TRUE(sim->Command("ads reset").ok);
  EXPECT_DOUBLE_EQ(sim->Settings().admob.For("int-1").latency, 0.1);
  EXPECT_TRUE(sim->Settings().admob.For("int-1").fill);
}

TEST_F(Networks, ACommandAppliesToRequestsMadeAfterIt) {
  Make();
  auto ad = sim->Admob().CreateInterstitial("int-1");
  ad->OnLoaded(Rec("loaded"));
  ad->OnFailedToLoad(Rec("failed"));
  ad->Load();
  // Sent while the first load is pending. That load still ends as "loaded" because it was
  // requested under the old setting; the second one, requested afterwards, gets "No fill".
  sim->Command("ads admob admobInterstitialID1 fill off");
  Run(1);
  ad->Load();
  Run(1);
  EXPECT_EQ(Journal(), "loaded|failed:No fill");
}

}  // namespace
