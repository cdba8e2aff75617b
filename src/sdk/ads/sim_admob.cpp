// The AdMob network's desktop stand-in.
#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "sdk/ads/sim_core.h"

namespace sdk {
namespace {

// Every enumerator returns from the switch, so the last line serves just values cast from an
// integer outside 0 to 6; a 7 would give Bottom.
BannerSlot SlotOf(AdmobBannerPosition p) {
  switch (p) {
    case AdmobBannerPosition::Top: return BannerSlot::Top;
    case AdmobBannerPosition::Bottom: return BannerSlot::Bottom;
    case AdmobBannerPosition::TopLeft: return BannerSlot::TopLeft;
    case AdmobBannerPosition::TopRight: return BannerSlot::TopRight;
    case AdmobBannerPosition::BottomLeft: return BannerSlot::BottomLeft;
    case AdmobBannerPosition::BottomRight: return BannerSlot::BottomRight;
    case AdmobBannerPosition::Center: return BannerSlot::Center;
  }
  return BannerSlot::Bottom;
}

// A thin handle over a shared ad record: handlers are stored by event, and loading is passed to
// the core, if there still is one.
class SimBannerView final : public AdmobBannerView, SimObject {
 public:
  using SimObject::SimObject;
  std::uint64_t Id() const override { return ad->id; }
  void OnLoaded(AdHandler h) override { Set(SimEvent::Loaded, std::move(h)); }
  void OnFailedToLoad(AdHandler h) override { Set(SimEvent::FailedToLoad, std::move(h)); }
  void Load() override {
    if (auto c = Core()) c->Load(ad);
  }
  void Show() override {
    // The flag lives on the record and is set without looking at the load state, so Show and Hide
    // may be called before a load has finished.
    ad->hidden = false;
    if (auto c = Core()) c->Note(*ad, "shown");
  }
  void Hide() override {
    ad->hidden = true;
    if (auto c = Core()) c->Note(*ad, "hidden");
  }
};

// What the AdMob network's full-screen formats share: loading, showing and their events.
template <class Format>
class SimFullScreen : public Format, protected SimObject {
 public:
  using SimObject::SimObject;
  std::uint64_t Id() const override { return ad->id; }
  void OnLoaded(AdHandler h) override { Set(SimEvent::Loaded, std::move(h)); }
  void OnFailedToLoad(AdHandler h) override { Set(SimEvent::FailedToLoad, std::move(h)); }
  void OnOpened(AdHandler h) override { Set(SimEvent::Opened, std::move(h)); }
  void OnFailedToShow(AdHandler h) override { Set(SimEvent::FailedToShow, std::move(h)); }
  void OnClosed(AdHandler h) override { Set(SimEvent::Closed, std::move(h)); }
  void Load() override {
    if (auto c = Core()) c->Load(ad);
  }
  // False while the ad is showing as well as before its load is answered.
  bool IsLoaded() const override { return ad->state == UnitState::Loaded; }
  void Show() override {
    // Show returns nothing, so the failure handler is how a caller learns that the ad did not
    // appear.
    if (auto c = Core()) c->Show(ad, /*reportFailure=*/true);
  }
};

class SimInterstitial final : public SimFullScreen<AdmobInterstitial> {
 public:
  using SimFullScreen::SimFullScreen;
};

class SimRewarded final : public SimFullScreen<AdmobRewarded> {
 public:
  using SimFullScreen::SimFullScreen;
  void OnEarnedReward(AdHandler h) override { Set(SimEvent::EarnedReward, std::move(h)); }
};

// Has no Load, because it is made around a record that is already loaded. Presenting and
// dismissing use the same Opened, FailedToShow and Closed events as the other full-screen formats.
class SimAppOpenAd final : public AdmobAppOpenAd, SimObject {
 public:
  using SimObject::SimObject;
  std::uint64_t Id() const override { return ad->id; }
  void OnPresented(AdHandler h) override { Set(SimEvent::Opened, std::move(h)); }
  void OnFailedToPresent(AdHandler h) override { Set(SimEvent::FailedToShow, std::move(h)); }
  void OnDismissed(AdHandler h) override { Set(SimEvent::Closed, std::move(h)); }
  void OnPaid(AdHandler h) override { Set(SimEvent::Paid, std::move(h)); }
  void Show() override {
    if (auto c = Core()) c->Show(ad, /*reportFailure=*/true);
  }
};

// Creates the ad objects and answers initialisation. It refers to the core weakly: once the core
// is gone, Initialize and LoadAppOpenAd return without calling back, while the Create methods
// still return an object, never null.
class SimAdmob final : public AdmobNetwork {
 public:
  explicit SimAdmob(std::weak_ptr<SimCore> sim) : core(std::move(sim)) {}

  void Initialize(std::function<void(const AdmobInitStatus&)> done) override {
    auto c = core.lock();
    if (!c) return;
    SimCore::NetState& st = c->State(AdNetwork::Admob);
    st.readiness = SimCore::Readiness::Starting;
    // Copied now, so a command that arrives during the latency changes later initialisations but
    // not this one.
    const InitSettings init = c->Net(AdNetwork::Admob).init;
    // Readiness stays at Starting and `done` is never called.
    if (init.never) return;
    // A strong pointer inside a callback that the core itself holds would keep the core alive.
    std::weak_ptr<SimCore> weak = core;
    c->Schedule(init.latency, [weak, init, done = std::move(done)] {
      auto live = weak.lock();
      if (!live) return;
      AdmobInitStatus status;
      bool anyReady = false;
      // One ready adapter is enough for the network to be ready: with A ready and B not, the
      // status lists both and readiness is Ready. When init.ok is false every adapter reports
      // NotReady and readiness is Failed, as it also is for an empty adapter list.
      for (const auto& [name, ready] : init.adapters) {
        const bool r = init.ok && ready;
        anyReady = anyReady || r;
        status.adapters.emplace_back(name, r ? AdapterState::Ready : AdapterState::NotReady);
      }
      SimCore::NetState& state = live->State(AdNetwork::Admob);
      state.adapters = status.adapters;
      state.readiness = anyReady ? SimCore::Readiness::Ready : SimCore::Readiness::Failed;
      state.message = anyReady ? "" : init.message.empty() ? "no adapter is ready" : init.message;
      // The network state is already updated here, so it is right even without a callback, and a
      // callback that queries it sees the result.
      if (!done) return;
      done(status);
      if (init.twice) done(status);
    });
  }

  AdSize StandardBannerSize() const override { return {320, 50}; }

  AdSize AnchoredAdaptiveBannerSize(int width, ScreenOrientation orientation) const override {
    const bool portrait = orientation == ScreenOrientation::Portrait ||
                          orientation == ScreenOrientation::PortraitUpsideDown;
    width = std::max(1, width);
    // Portrait takes 15% of the width, held to 50 to 90: 400 gives 60, 320 gives 48 and so 50.
    // Landscape takes 7%, held to 32 to 90: 800 gives 56, 400 gives 28 and so 32.
    const double h = portrait ? std::clamp(std::round(width * 0.15), 50.0, 90.0)
                              : std::clamp(std::round(width * 0.07), 32.0, 90.0);
    return {width, static_cast<int>(h)};
  }

  std::unique_ptr<AdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                    AdmobBannerPosition position) override {
    auto c = core.lock();
    auto ad = c ? c->NewAd(AdNetwork::Admob, AdFormat::Banner, unitId) : std::make_shared<SimAd>();
    ad->size = size;
    ad->slot = SlotOf(position);
    if (c) c->TrackBanner(ad);
    return std::make_unique<SimBannerView>(core, ad);
  }

  std::unique_ptr<AdmobInterstitial> CreateInterstitial(const std::string& unitId) override {
    return std::make_unique<SimInterstitial>(core, Make(AdFormat::Interstitial, unitId));
  }

  std::unique_ptr<AdmobRewarded> CreateRewarded(const std::string& unitId) override {
    return std::make_unique<SimRewarded>(core, Make(AdFormat::Rewarded, unitId));
  }

  // The orientation is ignored. Once this returns, nothing here owns the record, so it lives until
  // its answer only if the core keeps it.
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation, AppOpenLoadCallback done) override {
    auto c = core.lock();
    if (!c || !done) return;
    // The loader record becomes the ad handed out; a repeated answer hands out a fresh copy,
    // so that two answers never share one object.
    auto ad = c->NewAd(AdNetwork::Admob, AdFormat::AppOpen, unitId);
    // Shared rather than captured by value, so that all copies of the handler see that the record
    // has been given away.
    auto handedOut = std::make_shared<bool>(false);
    std::weak_ptr<SimCore> weak = core;
    std::weak_ptr<SimAd> loader = ad;  // weak: the record must not own itself
    ad->Set(SimEvent::Loaded, [weak, loader, done, handedOut](const SimArgs&) {
      auto live = weak.lock();
      auto record = loader.lock();
      if (!live || !record) return;
      std::shared_ptr<SimAd> give = record;
      if (*handedOut) {
        give = live->NewAd(AdNetwork::Admob, AdFormat::AppOpen, record->unitId);
        // The fresh record never went through Load, so it has to be marked as loaded by hand.
        give->state = UnitState::Loaded;
      }
      *handedOut = true;
      done(std::make_unique<SimAppOpenAd>(weak, give), nullptr);
    });
    // The error pointer refers into the event, so `done` must copy what it wants to keep after
    // returning.
    ad->Set(SimEvent::FailedToLoad, [done](const SimArgs& a) { done(nullptr, &a.ev.error); });
    // Comes after both handlers are set, because a unit configured "sync" reports its failure
    // inside this call.
    c->Load(ad);
  }

 private:
  std::shared_ptr<SimAd> Make(AdFormat format, const std::string& unitId) {
    auto c = core.lock();
    // Without a core the object wraps a bare record that belongs to no simulator.
    return c ? c->NewAd(AdNetwork::Admob, format, unitId) : std::make_shared<SimAd>();
  }

  std::weak_ptr<SimCore> core;
};

}  // namespace

// SimAdmob is local to this file, so callers get it through the AdmobNetwork interface.
std::unique_ptr<AdmobNetwork> MakeSimAdmob(std::weak_ptr<SimCore> core) {
  return std::make_unique<SimAdmob>(std::move(core));
}

}  // namespace sdk
