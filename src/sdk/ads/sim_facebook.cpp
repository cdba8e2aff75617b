// The Facebook network's desktop stand-in.
#include "engine/backend.h"
#include "sdk/ads/sim_core.h"

namespace sdk {
namespace {

// Shared part of the three Facebook objects (the interface they stand in for is `Interface`):
// identity, validity, registration, the events all three have, loading and disposal.
template <class Interface>
class FacebookObject : public Interface, protected SimObject {
 public:
  using SimObject::SimObject;
  // The record pointer is dereferenced without a check here and below: Make() hands over a blank
  // record when the simulator is gone, so it is not null.
  std::uint64_t Id() const override { return ad->id; }
  bool IsValid() const override { return ad->alive; }
  void Register(std::string_view owner) override { ad->owner = owner; }
  void OnLoaded(AdHandler h) override { Set(SimEvent::Loaded, std::move(h)); }
  void OnFailed(AdHandler h) override { Set(SimEvent::FailedToLoad, std::move(h)); }
  void OnImpression(AdHandler h) override { Set(SimEvent::Impression, std::move(h)); }
  void OnClick(AdHandler h) override { Set(SimEvent::Click, std::move(h)); }
  // With the simulator gone this does nothing, and neither OnLoaded nor OnFailed is called.
  void LoadAd() override {
    if (auto c = Core()) c->Load(ad);
  }
  // Destroy() needs the simulator; without it only the record's own flag is cleared, which is
  // enough for IsValid() to turn false.
  void Dispose() override {
    if (auto c = Core()) c->Destroy(*ad);
    else ad->alive = false;
  }
};

class SimAdView final : public FacebookObject<FacebookAdView> {
 public:
  using FacebookObject::FacebookObject;
  bool Show(FacebookBannerPosition position) override {
    // A refused Show() changes nothing: slot and shownBanner keep their values and no impression
    // is sent.
    if (!ad->alive || ad->state != UnitState::Loaded) return false;
    // A custom position without offsets sits where the network puts it: at the top.
    ad->slot = position == FacebookBannerPosition::Bottom ? BannerSlot::Bottom : BannerSlot::Top;
    // Loading alone does not put a Facebook banner on screen; this flag does. It is set on the
    // record itself, so the call succeeds even when the simulator is gone.
    ad->shownBanner = true;
    auto c = Core();
    if (c) {
      c->Note(*ad, "shown");
      // Emit rather than Deliver, so the impression handler runs in a later Pump and not inside
      // the caller's Show().
      c->Emit(ad, SimEvent::Impression, c->Args(*ad));
    }
    return true;
  }
};

// What the Facebook network's full-screen formats add: closing, showing and their events.
template <class Format>
class SimFbFullScreen : public FacebookObject<Format> {
 public:
  using FacebookObject<Format>::FacebookObject;
  // The base class depends on the template parameter, so Set, ad and Core must be reached through
  // this-> or the compiler does not look for them there.
  void OnClosed(AdHandler h) override { this->Set(SimEvent::Closed, std::move(h)); }
  void OnScreenDestroyed(AdHandler h) override { this->Set(SimEvent::ScreenDestroyed, std::move(h)); }
  bool IsLoaded() const override { return this->ad->state == UnitState::Loaded; }
  bool Show() override {
    auto c = this->Core();
    // A failure is told only by the false result: none of the Facebook objects registers a
    // FailedToShow handler, so no event is asked for.
    return c && c->Show(this->ad, /*reportFailure=*/false);
  }
};

class SimFbInterstitial final : public SimFbFullScreen<FacebookInterstitial> {
 public:
  using SimFbFullScreen::SimFbFullScreen;
};

class SimFbRewarded final : public SimFbFullScreen<FacebookRewardedVideo> {
 public:
  using SimFbFullScreen::SimFbFullScreen;
  void OnCompleted(AdHandler h) override { Set(SimEvent::Completed, std::move(h)); }
  void OnNotCompleted(AdHandler h) override { Set(SimEvent::NotCompleted, std::move(h)); }
};

class SimFacebook final : public FacebookNetwork {
 public:
  explicit SimFacebook(std::weak_ptr<SimCore> sim) : core(std::move(sim)) {}

  // Readiness goes to Starting at once and to Ready or Failed only in the scheduled answer. A call
  // when already Ready is ignored; a call after Failed starts over.
  void Initialize() override {
    auto c = core.lock();
    if (!c) return;
    SimCore::NetState& st = c->State(AdNetwork::Facebook);
    if (st.readiness == SimCore::Readiness::Ready) return;
    st.readiness = SimCore::Readiness::Starting;
    // A copy, so the answer follows the settings as they were at this call even if they change
    // during the latency.
    const InitSettings init = c->Net(AdNetwork::Facebook).init;
    // Readiness then stays at Starting, and IsInitialized() keeps answering false.
    if (init.never) return;
    // The simulator's queue holds the action, so capturing a shared pointer to the simulator would
    // make it keep itself alive.
    std::weak_ptr<SimCore> weak = core;
    c->Schedule(init.latency, [weak, init] {
      auto live = weak.lock();
      if (!live) return;
      SimCore::NetState& state = live->State(AdNetwork::Facebook);
      state.readiness = init.ok ? SimCore::Readiness::Ready : SimCore::Readiness::Failed;
      // A failure always has a text: with ok false, an empty message becomes "initialization
      // failed" and "timeout" stays "timeout".
      state.message = init.ok ? "" : init.message.empty() ? "initialization failed" : init.message;
    });
  }

  bool IsInitialized() const override {
    auto c = core.lock();
    return c && c->State(AdNetwork::Facebook).readiness == SimCore::Readiness::Ready;
  }

  std::unique_ptr<FacebookAdView> CreateAdView(const std::string& placementId, FacebookBannerSize size) override {
    auto ad = Make(AdFormat::Banner, placementId);
    switch (size) {
      case FacebookBannerSize::Banner50: ad->size = {engine::kScreenWidth, 50}; break;
      case FacebookBannerSize::Banner90: ad->size = {engine::kScreenWidth, 90}; break;
      case FacebookBannerSize::Rectangle250: ad->size = {300, 250}; break;
    }
    // The simulator tracks banners through weak pointers, so the view made below is what keeps the
    // record alive.
    if (auto c = core.lock()) c->TrackBanner(ad);
    return std::make_unique<SimAdView>(core, ad);
  }

  std::unique_ptr<FacebookInterstitial> CreateInterstitial(const std::string& placementId) override {
    return std::make_unique<SimFbInterstitial>(core, Make(AdFormat::Interstitial, placementId));
  }

  std::unique_ptr<FacebookRewardedVideo> CreateRewardedVideo(const std::string& placementId) override {
    return std::make_unique<SimFbRewarded>(core, Make(AdFormat::Rewarded, placementId));
  }

 private:
  // The blank record used without a simulator stays Idle, so IsLoaded() and Show() on it answer
  // false.
  std::shared_ptr<SimAd> Make(AdFormat format, const std::string& id) {
    auto c = core.lock();
    return c ? c->NewAd(AdNetwork::Facebook, format, id) : std::make_shared<SimAd>();
  }

  std::weak_ptr<SimCore> core;
};

}  // namespace

std::unique_ptr<FacebookNetwork> MakeSimFacebook(std::weak_ptr<SimCore> core) {
  return std::make_unique<SimFacebook>(std::move(core));
}

}  // namespace sdk
