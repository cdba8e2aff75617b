// The advertising manager's life: registration, network start-up, the VideoAds listener, the
// app-open permit, the reward hand-off, the waiting overlay, resume and destruction.
#include "game/ads/ads_inapp_manager.h"

#include "engine/backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/ui/gui.h"
#include "game/ads/ad_network_screen.h"
#include "game/ads/ad_networks.h"

namespace game {

// A weak reference to the one live manager. Nothing in this file clears it; callers use Get and
// test for null, which is how they learn that the manager is gone.
engine::Ref<AdsInappManager> AdsInappManager::instance;

// Every VideoAds call passes this object; it forwards to the manager while the manager lives
// (the network holds it weakly, and the manager owns it).
class AdsInappManager::Listener final : public sdk::VideoAdsInitListener,
                                        public sdk::VideoAdsLoadListener,
                                        public sdk::VideoAdsShowListener {
 public:
  explicit Listener(AdsInappManager* m) : owner(m) {}
  void OnInitializationComplete() override {
    if (auto* m = owner.Get()) m->OnInitializationComplete();
  }
  void OnInitializationFailed(sdk::VideoAdsInitError e, const std::string& message) override {
    if (auto* m = owner.Get()) m->OnInitializationFailed(e, message);
  }
  void OnVideoAdsAdLoaded(const std::string& id) override {
    if (auto* m = owner.Get()) m->OnVideoAdsAdLoaded(id);
  }
  void OnVideoAdsFailedToLoad(const std::string& id, sdk::VideoAdsLoadError e, const std::string& message) override {
    if (auto* m = owner.Get()) m->OnVideoAdsFailedToLoad(id, e, message);
  }
  void OnVideoAdsShowFailure(const std::string& id, sdk::VideoAdsShowError e, const std::string& message) override {
    if (auto* m = owner.Get()) m->OnVideoAdsShowFailure(id, e, message);
  }
  // Starts and clicks change nothing in the manager. A show is settled by its failure or its
  // completion.
  void OnVideoAdsShowStart(const std::string&) override {}
  void OnVideoAdsShowClick(const std::string&) override {}
  void OnVideoAdsShowComplete(const std::string& id, sdk::ShowCompletionState state) override {
    if (auto* m = owner.Get()) m->OnVideoAdsShowComplete(id, state);
  }

 private:
  // A Ref rather than an owning pointer: the manager owns this listener, so ownership in both
  // directions would keep the two alive. A callback that comes after the manager's end finds null
  // and is dropped.
  engine::Ref<AdsInappManager> owner;
};

// Copies the configuration only. Network pointers, ad objects, load flags, the listener and the
// reward state take their member defaults, because loaded ads have a single owner and a copy has
// not started its networks. A new configured field has to be added here as well as in Create, or
// copies silently lose it.
AdsInappManager::AdsInappManager(const AdsInappManager& o)
    : Component(o),
      admobBannerID(o.admobBannerID),
      admobBanner2ID(o.admobBanner2ID),
      admobRewardedID(o.admobRewardedID),
      admobAppOpenAdID(o.admobAppOpenAdID),
      admobAppOpenAd2ID(o.admobAppOpenAd2ID),
      admobInterstitialID1(o.admobInterstitialID1),
      admobInterstitialID2(o.admobInterstitialID2),
      admobInterstitialID3(o.admobInterstitialID3),
      videoAdsGameId(o.videoAdsGameId),
      videoAdsInterStitialId(o.videoAdsInterStitialId),
      videoAdsRewardedId(o.videoAdsRewardedId),
      facebookBannerID(o.facebookBannerID),
      facebookInterstitialID(o.facebookInterstitialID),
      facebookRewardedID(o.facebookRewardedID),
      usingRewardedAd(o.usingRewardedAd),
      usingBannerAd(o.usingBannerAd),
      isUsingAdaptiveBanner(o.isUsingAdaptiveBanner),
      selectAdmobAdPosition(o.selectAdmobAdPosition),
      FacebookBannerPosition(o.FacebookBannerPosition),
      FacebookBannerSize(o.FacebookBannerSize),
      LoadingAd(o.LoadingAd),
      NoAdAvailable(o.NoAdAvailable) {}

AdsInappManager::~AdsInappManager() = default;

engine::GameObject* AdsInappManager::Create() {
  engine::GameObject* obj = engine::GameObject::Create("AdsInappManager");
  auto* m = obj->AddComponent<AdsInappManager>();
  // The settings are copied after AddComponent but before Start, which passes the ids to the
  // networks; Awake reads none of them. Because they are copied, a later change to ManagerSettings
  // does not reach this manager.
  const sdk::AdManagerSettings& s = AdNetworks::ManagerSettings();
  m->admobBannerID = s.admobBannerID;
  m->admobBanner2ID = s.admobBanner2ID;
  m->admobRewardedID = s.admobRewardedID;
  m->admobAppOpenAdID = s.admobAppOpenAdID;
  m->admobAppOpenAd2ID = s.admobAppOpenAd2ID;
  m->admobInterstitialID1 = s.admobInterstitialID1;
  m->admobInterstitialID2 = s.admobInterstitialID2;
  m->admobInterstitialID3 = s.admobInterstitialID3;
  m->videoAdsGameId = s.videoAdsGameId;
  m->videoAdsInterStitialId = s.videoAdsInterStitialId;
  m->videoAdsRewardedId = s.videoAdsRewardedId;
  m->facebookBannerID = s.facebookBannerID;
  m->facebookInterstitialID = s.facebookInterstitialID;
  m->facebookRewardedID = s.facebookRewardedID;
  m->usingRewardedAd = s.usingRewardedAd;
  m->usingBannerAd = s.usingBannerAd;
  m->isUsingAdaptiveBanner = s.isUsingAdaptiveBanner;
  // The settings keep these three choices as plain numbers. The casts check no range, so each
  // number must already be one of its enum's values.
  m->selectAdmobAdPosition = static_cast<sdk::AdmobBannerPosition>(s.selectAdmobAdPosition);
  m->FacebookBannerPosition = static_cast<sdk::FacebookBannerPosition>(s.FacebookBannerPosition);
  m->FacebookBannerSize = static_cast<sdk::FacebookBannerSize>(s.FacebookBannerSize);
  m->LoadingAd = s.LoadingAd;
  m->NoAdAvailable = s.NoAdAvailable;
  // The stand-ins' own screen (the shown ad, banners, the inspector) draws after the overlay.
  obj->AddComponent<AdNetworkScreen>();
  return obj;
}

// ---- registration and start-up ----------------------------------------------------------------

void AdsInappManager::Awake() {
  // Get gives null when an earlier manager has been destroyed, so a new one can then take its
  // place. The early return also skips DontDestroyOnLoad, leaving the duplicate out of the objects
  // that outlive a scene.
  if (AdsInappManager* live = instance.Get(); live && live != this) {
    // Why: the first manager keeps its loaded ads; a copy from a later scene must not start
    // a second set of networks, so it is marked before its Start can run.
    duplicate = true;
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdsInappManager::Start() {
  if (duplicate) return;
  sdk::AdSimulator* sim = AdNetworks::Simulator();
  // Without a simulator the three network pointers stay null. The request and load methods test
  // them and return, so the game runs on without ads.
  if (!sim) {
    engine::Log("ads: no ad networks are available; advertising is off");
    return;
  }
  admob = &sim->Admob();
  videoAds = &sim->VideoAds();
  facebook = &sim->Facebook();
  // Must exist before InitializeVideoAds, which passes it to the network as the receiver of the
  // result.
  listener = std::make_shared<Listener>(this);
  appOpenAdOrientation = engine::kScreenWidth < engine::kScreenHeight ? sdk::ScreenOrientation::Portrait
                                                                      : sdk::ScreenOrientation::LandscapeLeft;
  // Set before the networks start because a loaded banner checks it: AdmobBannerLoaded hides the
  // banner at once while this is false.
  if (usingBannerAd) isBannerShowing = true;
  InitializeGoogleAds();
  InitializeVideoAds();
  InitializeFacebookAds();
}

void AdsInappManager::InitializeGoogleAds() {
  if (!admob) return;
  // The callback holds a weak reference instead of this, since initialization may finish after the
  // manager has been destroyed.
  engine::Ref<AdsInappManager> me(this);
  admob->Initialize([me](const sdk::AdmobInitStatus& status) {
    if (auto* m = me.Get()) m->OnMobileAdsInitialized(status);
  });
}

void AdsInappManager::InitializeVideoAds() {
  if (videoAds) videoAds->Initialize(videoAdsGameId, /*testMode=*/false, listener);
}

void AdsInappManager::InitializeFacebookAds() {
  if (facebook) facebook->Initialize();
}

void AdsInappManager::OnMobileAdsInitialized(const sdk::AdmobInitStatus& initializationStatus) {
  // Why: every ready adapter repeats the start-up steps; the repeated interstitial requests walk
  // on along the unit chain and the delayed requests are scheduled once per ready adapter.
  for (const auto& [name, state] : initializationStatus.adapters) {
    // Adapters that are not ready are passed over; if none is ready, isAdmobInitialized is left as
    // it was and no AdMob ad is requested here. With two ready out of three, there are two
    // interstitial requests at once, two banner requests after 1 second and two app-open requests
    // after 2. The second banner request discards the first one's view, as RequestBannerUnit
    // resets the slot before filling it.
    if (state != sdk::AdapterState::Ready) continue;
    isAdmobInitialized = true;
    RequestAdmobInterstitial();
    if (usingBannerAd)
      Invoke(
          "RequestAdmobBanner", [this] { RequestAdmobBanner(); }, 1);
    Invoke(
        "RequestAppOpenAd", [this] { RequestAppOpenAd(); }, 2);
  }
}

// ---- VideoAds -----------------------------------------------------------------------------------

void AdsInappManager::OnInitializationComplete() {
  // Has to come first: both load methods return at once while this is false.
  isVideoAdsInitialized = true;
  loadVideoInterstitialAd();
  if (usingRewardedAd) loadVideoRewardedAd();
}

void AdsInappManager::OnInitializationFailed(sdk::VideoAdsInitError, const std::string& message) {
  isVideoAdsInitialized = false;
  engine::Log("VIDEO ADS INITIALIZATION FAILED... " + message);
}

void AdsInappManager::loadVideoInterstitialAd() {
  // One load of the placement runs at a time. The guard looks at the loading flag and not at the
  // loaded one, so a reload may be asked for while an ad is still marked as loaded.
  if (!videoAds || !isVideoAdsInitialized || isVideoAdsInterstitialLoading) return;
  // Why: the flag is set before the call so that a failure reported inside the call clears it.
  isVideoAdsInterstitialLoading = true;
  videoAds->Load(videoAdsInterStitialId, listener);
}

void AdsInappManager::loadVideoRewardedAd() {
  if (!videoAds || !isVideoAdsInitialized || isVideoAdsRewardedLoading) return;
  // Set before Load for the same reason as the interstitial's flag: cleared inside the call, it
  // must not be set again afterwards.
  isVideoAdsRewardedLoading = true;
  videoAds->Load(videoAdsRewardedId, listener);
}

void AdsInappManager::ShowVideoAds(const std::string& placementId) {
  // The loaded flags are not consulted here, so readiness is the caller's concern. The outcome
  // arrives later through the listener, as OnVideoAdsShowFailure or OnVideoAdsShowComplete.
  if (videoAds) videoAds->Show(placementId, listener);
}

void AdsInappManager::OnVideoAdsAdLoaded(const std::string& adUnitId) {
  if (adUnitId == videoAdsInterStitialId) {
    isVideoAdsInterstitialLoaded = true;
    isVideoAdsInterstitialLoading = false;
  }
  // A separate test rather than an else, so two placements configured with the same id would both
  // be updated.
  if (adUnitId == videoAdsRewardedId) {
    isVideoAdsRewardedLoaded = true;
    isVideoAdsRewardedLoading = false;
  }
}

void AdsInappManager::OnVideoAdsFailedToLoad(const std::string& adUnitId, sdk::VideoAdsLoadError, const std::string&) {
  // Clearing the loading flag is what lets a later request pass the guard in
  // loadVideoInterstitialAd. No retry is started from here.
  if (adUnitId == videoAdsInterStitialId) isVideoAdsInterstitialLoaded = isVideoAdsInterstitialLoading = false;
  if (adUnitId == videoAdsRewardedId) isVideoAdsRewardedLoaded = isVideoAdsRewardedLoading = false;
}

void AdsInappManager::OnVideoAdsShowFailure(const std::string& adUnitId, sdk::VideoAdsShowError, const std::string&) {
  if (adUnitId == videoAdsInterStitialId) loadVideoInterstitialAd();
  if (adUnitId == videoAdsRewardedId) {
    loadVideoRewardedAd();
    // Closes the rewarded show without a reward. With this bit clear, GrantReward ignores a late
    // grant for the same show.
    rewardedShowsOpen &= ~kVideoAdsReward;
  }
  // Takes the waiting picture down; left set, OnGUI would go on drawing it over the game.
  isDisplayingAd = false;
  StartCoroutine(PermitAppOpenAdShow());
}

void AdsInappManager::OnVideoAdsShowComplete(const std::string& adUnitId,
                                             sdk::ShowCompletionState showCompletionState) {
  // The interstitial counts as used whether it was watched or skipped, so the completion state is
  // not looked at. Both VideoAds and AdMob are then asked for the next one.
  if (adUnitId == videoAdsInterStitialId) {
    isVideoAdsInterstitialLoaded = false;
    loadVideoInterstitialAd();
    RequestAdmobInterstitial();
  } else if (adUnitId == videoAdsRewardedId) {
    if (showCompletionState == sdk::ShowCompletionState::Completed) {
      isVideoAdsRewardedLoaded = false;
      // Must run before the bit is cleared below, because GrantReward pays out only while the show
      // is still open. A skipped ad misses this branch and just has its show closed.
      GrantReward(kVideoAdsReward);
      loadVideoRewardedAd();
    }
    rewardedShowsOpen &= ~kVideoAdsReward;
  }
  isDisplayingAd = false;
  StartCoroutine(PermitAppOpenAdShow());
}

// ---- shared steps -------------------------------------------------------------------------------

engine::Routine AdsInappManager::PermitAppOpenAdShow() {
  // The end of an ad also resumes the game, and the resume calls ShowAdIfAvailable. Waiting 3
  // seconds keeps the permit from being given in time for that same resume. Runs do not cancel one
  // another: after ads ending at 0 and 2 seconds, the permit is given at 3 by the first run.
  co_await engine::WaitForSeconds(3);
  showAppOpenAd = true;
}

void AdsInappManager::GrantReward(RewardSource source) {
  // Each reward source has its own bit, set while its ad's show is open. Taking the bit away with
  // the grant makes a repeated callback for one show harmless, and the other sources' bits stay as
  // they are.
  if (!(rewardedShowsOpen & source)) return;  // already granted for this ad, or none was shown
  rewardedShowsOpen &= ~source;
  userGrantedReward = true;
}

void AdsInappManager::OnAfterFrame() {
  // Why: rewards never run inside an SDK callback; the flag is not a counter, so two grants
  // before one hand-off deliver one reward.
  if (!userGrantedReward) return;
  // Lowered before GetReward runs, so a grant made during the reward is kept and handed over after
  // the next frame instead of being wiped.
  userGrantedReward = false;
  GetReward();
}

void AdsInappManager::DrawOverlay(engine::Gui& gui, const std::string& picture) {
  gui.DrawTexture({0, 0, static_cast<float>(engine::kScreenWidth), static_cast<float>(engine::kScreenHeight)}, picture);
}

void AdsInappManager::OnGUI(engine::Gui& gui) {
  if (duplicate) return;
  // The checks are independent, and later pictures cover earlier ones: if several flags are set,
  // NoAdAvailable is the one seen. A duplicate draws nothing during the time before it is
  // destroyed.
  if (isDisplayingAd) DrawOverlay(gui, LoadingAd);
  if (isWaitingForRewarded) DrawOverlay(gui, LoadingAd);
  if (isWaitingForNoAdAvailable) DrawOverlay(gui, NoAdAvailable);
}

void AdsInappManager::OnApplicationPause(bool paused) {
  // Acts on resume only. The pump in AdNetworks also sends a resume when a full-screen ad leaves
  // the screen, so this runs after ads as well as after a real return to the game;
  // ShowAdIfAvailable tells them apart by its permit.
  if (!paused && !duplicate) ShowAdIfAvailable();
}

void AdsInappManager::OnDestroy() {
  // A duplicate returned early from Start, so it has no network objects to release.
  if (duplicate) return;
  // The Facebook objects are disposed explicitly before their pointers are dropped. The AdMob unit
  // slots are not touched here: their unique_ptr members release the ads when the manager itself
  // is deleted.
  if (adView && adView->IsValid()) adView->Dispose();
  adView.reset();
  if (facebook_rewarded) facebook_rewarded->Dispose();
  facebook_rewarded.reset();
  if (facebook_interstital) facebook_interstital->Dispose();
  facebook_interstital.reset();
  // The network holds the listener weakly, so letting go of it here ends further VideoAds
  // callbacks.
  listener.reset();
}

void AdsInappManager::Reflect(engine::FieldVisitor& v) {
  // The strings are the names under which the fields are exposed, so renaming a member does not
  // rename it for the visitor.
  v.String("admobBannerID", admobBannerID);
  v.String("admobBanner2ID", admobBanner2ID);
  v.String("admobRewardedID", admobRewardedID);
  v.String("admobAppOpenAdID", admobAppOpenAdID);
  v.String("admobAppOpenAd2ID", admobAppOpenAd2ID);
  v.String("admobInterstitialID1", admobInterstitialID1);
  v.String("admobInterstitialID2", admobInterstitialID2);
  v.String("admobInterstitialID3", admobInterstitialID3);
  v.Bool("isInterstitial1Loading", isInterstitial1Loading);
  v.Bool("isInterstitial2Loading", isInterstitial2Loading);
  v.Bool("isInterstitial3Loading", isInterstitial3Loading);
  v.Bool("isLoadingRewarded", isLoadingRewarded);
  v.Bool("isWaitingForRewarded", isWaitingForRewarded);
  v.Bool("isWaitingForNoAdAvailable", isWaitingForNoAdAvailable);
  v.String("videoAdsGameId", videoAdsGameId);
  v.String("videoAdsInterStitialId", videoAdsInterStitialId);
  v.String("videoAdsRewardedId", videoAdsRewardedId);
  v.Bool("isVideoAdsInterstitialLoaded", isVideoAdsInterstitialLoaded);
  v.Bool("isVideoAdsInterstitialLoading", isVideoAdsInterstitialLoading);
  v.Bool("isVideoAdsRewardedLoaded", isVideoAdsRewardedLoaded);
  v.Bool("isVideoAdsRewardedLoading", isVideoAdsRewardedLoading);
  v.String("facebookBannerID", facebookBannerID);
  v.String("facebookInterstitialID", facebookInterstitialID);
  v.String("facebookRewardedID", facebookRewardedID);
  v.Bool("isFacebookRewardedLoaded", isFacebookRewardedLoaded);
  v.Bool("isFacebookRewardedLoading", isFacebookRewardedLoading);
  v.Bool("isFacebookInterstitialLoaded", isFacebookInterstitialLoaded);
  v.Bool("isFacebookInterstitalLoading", isFacebookInterstitalLoading);
  v.Bool("isBannerLoading", isBannerLoading);
  v.Bool("isBannerLoaded", isBannerLoaded);
  v.Enum("selectStore", selectStore);
  v.Bool("usingRewardedAd", usingRewardedAd);
  v.Bool("usingBannerAd", usingBannerAd);
  v.Bool("isUsingAdaptiveBanner", isUsingAdaptiveBanner);
  v.Enum("selectAdmobAdPosition", selectAdmobAdPosition);
  v.Enum("FacebookBannerPosition", FacebookBannerPosition);
  v.Enum("FacebookBannerSize", FacebookBannerSize);
  v.Int("admobBannerRefreshMultiplier", admobBannerRefreshMultiplier);
  v.Enum("appOpenAdOrientation", appOpenAdOrientation);
  v.String("sName", sName);
  v.Bool("isShowingAd", isShowingAd);
  v.Bool("isShowingAd2", isShowingAd2);
  v.Bool("isBannerShowing", isBannerShowing);
  v.Bool("showAppOpenAd", showAppOpenAd);
  v.Bool("isAdmobInitialized", isAdmobInitialized);
  v.Bool("isVideoAdsInitialized", isVideoAdsInitialized);
  v.Bool("userGrantedReward", userGrantedReward);
  // The reward method is a callable and has no plain value to show, so a local bool reports
  // whether one is set. A visitor that writes to it changes only this local copy.
  bool hasRewardMethod = rewardMethod.IsSet();
  v.Bool("rewardMethod", hasRewardMethod);
  v.Bool("isDisplayingAd", isDisplayingAd);
  v.String("LoadingAd", LoadingAd);
  v.String("NoAdAvailable", NoAdAvailable);
}

}  // namespace game
