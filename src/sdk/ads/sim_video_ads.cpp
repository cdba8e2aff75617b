// The VideoAds network's desktop stand-in: one record per placement id, listeners held weakly.
#include "sdk/ads/sim_core.h"

namespace sdk {
namespace {

// No error code stands for an uninitialised network, so that case is known by its exact message;
// rewording the text would turn it into InvalidArgument. Code 3 gives NoFill whatever the message
// says.
VideoAdsLoadError LoadErrorOf(const AdError& e) {
  return e.code == kNoFill                        ? VideoAdsLoadError::NoFill
         : e.message == "network not initialised" ? VideoAdsLoadError::NotInitialized
                                                  : VideoAdsLoadError::InvalidArgument;
}

// Code 5 gives AlreadyShowing, 1 gives NotReady, and the rest, such as 4 (kShowFailed),
// VideoPlayerError. NotInitialized does not come from here: Show() reports it itself.
VideoAdsShowError ShowErrorOf(const AdError& e) {
  switch (e.code) {
    case kAlreadyShowing: return VideoAdsShowError::AlreadyShowing;
    case kInvalidRequest: return VideoAdsShowError::NotReady;
    default: return VideoAdsShowError::VideoPlayerError;
  }
}

class SimVideoAds final : public VideoAdsNetwork {
 public:
  explicit SimVideoAds(std::weak_ptr<SimCore> sim) : core(std::move(sim)) {}

  void Initialize(const std::string& gameId, bool, std::weak_ptr<VideoAdsInitListener> listener) override {
    auto c = core.lock();
    if (!c) return;
    // There is no early return for a network that is already Ready: a repeated call goes back to
    // Starting until its answer arrives.
    c->State(AdNetwork::VideoAds).readiness = SimCore::Readiness::Starting;
    InitSettings init = c->Net(AdNetwork::VideoAds).init;
    // Only the local copy is changed, so a missing id fails this call even when the settings say
    // ok, and a later call with an id is not affected.
    if (gameId.empty()) {
      init.ok = false;
      init.message = "Missing game id";
    }
    // Tested after the game id, so with this setting even a missing id gets no answer.
    if (init.never) return;
    std::weak_ptr<SimCore> weak = core;
    c->Schedule(init.latency, [weak, init, listener] {
      auto live = weak.lock();
      if (!live) return;
      SimCore::NetState& st = live->State(AdNetwork::VideoAds);
      // The state is set before the listener is called, so a listener that asks IsInitialized() or
      // loads from its callback sees the new state.
      st.readiness = init.ok ? SimCore::Readiness::Ready : SimCore::Readiness::Failed;
      st.message = init.ok ? "" : init.message.empty() ? "initialization failed" : init.message;
      for (int i = 0; i < (init.twice ? 2 : 1); ++i) {
        // Locked anew for each round, because the listener may go away during the first of two
        // calls.
        auto l = listener.lock();
        if (!l) return;
        if (init.ok) l->OnInitializationComplete();
        else l->OnInitializationFailed(VideoAdsInitError::Internal, st.message);
      }
    });
  }

  bool IsInitialized() const override {
    auto c = core.lock();
    return c && c->State(AdNetwork::VideoAds).readiness == SimCore::Readiness::Ready;
  }

  void Load(const std::string& placementId, std::weak_ptr<VideoAdsLoadListener> listener) override {
    auto c = core.lock();
    if (!c) return;
    auto ad = Placement(*c, placementId);
    // Handlers sit on the placement's shared record, so each Load() replaces the previous
    // listener. They are set before c->Load() because a failure may be delivered at once.
    ad->Set(SimEvent::Loaded, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsAdLoaded(a.ev.unitId);
    });
    ad->Set(SimEvent::FailedToLoad, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsFailedToLoad(a.ev.unitId, LoadErrorOf(a.ev.error), a.ev.error.message);
    });
    c->Load(ad);
  }

  void Show(const std::string& placementId, std::weak_ptr<VideoAdsShowListener> listener) override {
    auto c = core.lock();
    if (!c) return;
    auto ad = Placement(*c, placementId);
    ad->Set(SimEvent::Opened, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsShowStart(a.ev.unitId);
    });
    ad->Set(SimEvent::Click, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsShowClick(a.ev.unitId);
    });
    // The one end-of-show event: skipped and completed shows both arrive here and differ only in
    // a.completion.
    ad->Set(SimEvent::Closed, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsShowComplete(a.ev.unitId, a.completion);
    });
    ad->Set(SimEvent::FailedToShow, [listener](const SimArgs& a) {
      if (auto l = listener.lock()) l->OnVideoAdsShowFailure(a.ev.unitId, ShowErrorOf(a.ev.error), a.ev.error.message);
    });
    if (!IsInitialized()) {
      c->Note(*ad, "failed to show: network not initialised", "show failed: network not initialised");
      SimArgs a = c->Args(*ad, "network not initialised", kInvalidRequest);
      // Zero delay still means a later Pump, so the listener is not called from inside Show().
      // This answer bypasses Deliver(), so the unit's never, twice and late settings do not apply
      // to it.
      c->Schedule(0, [listener, a] {
        if (auto l = listener.lock())
          l->OnVideoAdsShowFailure(a.ev.unitId, VideoAdsShowError::NotInitialized, a.ev.error.message);
      });
      return;
    }
    // The result can be ignored because a failure comes back through the FailedToShow handler set
    // above.
    c->Show(ad, /*reportFailure=*/true);
  }

 private:
  // The format is chosen when an id is first used and stays with the record, even if the rewarded
  // field names another placement later.
  std::shared_ptr<SimAd> Placement(SimCore& c, const std::string& id) {
    auto it = placements.find(id);
    if (it != placements.end()) return it->second;
    auto ad = c.NewAd(AdNetwork::VideoAds, c.PlacementFormat(id), id);
    placements.emplace(id, ad);
    return ad;
  }

  std::weak_ptr<SimCore> core;
  std::map<std::string, std::shared_ptr<SimAd>> placements;
};

}  // namespace

std::unique_ptr<VideoAdsNetwork> MakeSimVideoAds(std::weak_ptr<SimCore> core) {
  return std::make_unique<SimVideoAds>(std::move(core));
}

}  // namespace sdk
