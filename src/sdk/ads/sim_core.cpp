/*
 * Runs the simulated ad networks on one clock and one queue of delayed actions. Load and Show
 * change a shared ad record and queue the outcome; Pump advances the clock, runs what is due, and
 * Deliver calls the game's handlers. One full-screen ad at a time is held in `shown`, whichever
 * network it belongs to, until CloseShown ends it by timer or by request. Note keeps the per-unit
 * record that Inspect reports. AdSimulator owns the core, while ad objects refer to it weakly and
 * may outlive it.
 */
#include "sdk/ads/sim_core.h"

#include <algorithm>

#include "engine/backend.h"

namespace sdk {

const char* NetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob: return "admob";
    case AdNetwork::VideoAds: return "videoads";
    case AdNetwork::Facebook: return "facebook";
  }
  return "?";
}

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
  }
  return "?";
}

const char* UnitStateName(UnitState state) {
  switch (state) {
    case UnitState::Idle: return "idle";
    case UnitState::Loading: return "loading";
    case UnitState::Loaded: return "loaded";
    case UnitState::Showing: return "showing";
  }
  return "?";
}

// Places a banner with the origin at the top left and y growing downwards. A 320 x 50 banner in
// the Bottom slot of a 1280 x 720 screen lands at (480, 670).
engine::Rect BannerRect(const VisibleBanner& b, float screenWidth, float screenHeight) {
  // Cutting the size to the screen keeps `centre` and `right` from going negative for a banner
  // wider than the screen.
  const float w = std::min(static_cast<float>(b.width), screenWidth);
  const float h = std::min(static_cast<float>(b.height), screenHeight);
  const float left = 0, centre = (screenWidth - w) / 2, right = screenWidth - w;
  const float top = 0, middle = (screenHeight - h) / 2, bottom = screenHeight - h;
  switch (b.slot) {
    case BannerSlot::Top: return {centre, top, w, h};
    case BannerSlot::Bottom: return {centre, bottom, w, h};
    case BannerSlot::TopLeft: return {left, top, w, h};
    case BannerSlot::TopRight: return {right, top, w, h};
    case BannerSlot::BottomLeft: return {left, bottom, w, h};
    case BannerSlot::BottomRight: return {right, bottom, w, h};
    case BannerSlot::Center: return {centre, middle, w, h};
  }
  return {centre, bottom, w, h};
}

// `initial` copies the settings before they are moved into `settings`. Members are initialised in
// the order of their declaration, so `initial` has to stay declared ahead of `settings`.
SimCore::SimCore(SimSettings s, std::vector<std::pair<std::string, std::string>> a)
    : initial(s), settings(std::move(s)), aliases(std::move(a)) {}

// ---- time ------------------------------------------------------------------------------------

void SimCore::Schedule(double delay, std::function<void()> action) {
  // The delay counts from `now`, the time of the latest Pump, and a negative one counts as zero.
  // The sequence number lets Pump tell entries queued before it started from those queued while it
  // runs.
  queue.push_back({now + std::max(0.0, delay), nextSeq++, std::move(action)});
  std::push_heap(queue.begin(), queue.end(), Later{});
}

// Moves the clock and runs the due actions, then ends the shown ad if its time is up. Nothing in
// the queue runs outside this call.
void SimCore::Pump(double t) {
  if (pumping) return;  // a callback pumping again would reorder answers; ignore it
  pumping = true;
  // The clock never runs backwards: an earlier `t` leaves it where it was.
  now = std::max(now, t);
  // Why: only answers queued before this Pump started are due, so an answer is never delivered
  // in the Pump that requested it and a handler that requests again cannot spin this loop.
  const std::uint64_t limit = nextSeq;
  while (!queue.empty() && queue.front().due <= now && queue.front().seq < limit) {
    // The entry is taken out of the heap before it runs, because its action may call Schedule and
    // so move the queue's storage.
    std::pop_heap(queue.begin(), queue.end(), Later{});
    Pending p = std::move(queue.back());
    queue.pop_back();
    p.action();
  }
  // Comes after the loop, so the events of this close are queued now and reach the handlers in a
  // later Pump.
  if (shown && now >= shown->closeAt) CloseShown(CloseKind::Finished);
  pumping = false;
}

// ---- ad objects ------------------------------------------------------------------------------

std::shared_ptr<SimAd> SimCore::NewAd(AdNetwork network, AdFormat format, const std::string& unitId) {
  auto ad = std::make_shared<SimAd>();
  ad->network = network;
  ad->format = format;
  ad->unitId = unitId;
  ad->id = nextId++;
  // The newest object for a network and unit id becomes the one whose state the inspector shows;
  // Note checks against this. The unit's entry itself is reused, so its load, fill and show counts
  // carry on.
  latest[{network, unitId}] = ad->id;
  auto& u = units[{network, unitId}];
  u.network = network;
  u.format = format;
  u.unitId = unitId;
  u.state = UnitState::Idle;
  return ad;
}

// Marks the record dead but does not free it: queued actions or `shown` may still hold it. A
// second call does nothing, so Dispose followed by the destructor leaves one note.
void SimCore::Destroy(SimAd& ad) {
  if (!ad.alive) return;
  ad.alive = false;
  // An ad on screen keeps its Showing state and stays up until CloseShown, even though its object
  // is gone.
  if (ad.state != UnitState::Showing) ad.state = UnitState::Idle;
  Note(ad, ad.network == AdNetwork::Facebook ? "disposed" : "destroyed");
  // Why: a long run makes a new banner view for every retry and every Facebook load; keeping
  // the dead ones would grow memory and the per-frame walk of Banners() without end.
  if (ad.format == AdFormat::Banner) {
    std::erase_if(banners, [&ad](const std::weak_ptr<SimAd>& w) {
      auto held = w.lock();
      return !held || held.get() == &ad;
    });
  }
}

// Returns a reference into the live settings, so a change made through it affects the following
// requests.
NetworkSimSettings& SimCore::Net(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob: return settings.admob;
    case AdNetwork::VideoAds: return settings.videoAds;
    case AdNetwork::Facebook: return settings.facebook;
  }
  return settings.admob;
}

// The other overload only picks a member and changes nothing, so the cast is harmless; the result
// is const again.
const NetworkSimSettings& SimCore::Net(AdNetwork network) const { return const_cast<SimCore*>(this)->Net(network); }

// Worked out afresh on each call. Load therefore fixes the latency at the request, while Deliver
// reads `never`, `twice` and `late` when the answer is due.
UnitSettings SimCore::Settings(const SimAd& ad) const { return Net(ad.network).For(ad.unitId); }

// Gives the reason a network refuses loads. AdMob refuses only after a failed initialisation; the
// other two refuse until they are Ready.
std::string SimCore::NotServing(AdNetwork network) const {
  const NetState& s = nets[static_cast<size_t>(network)];
  switch (network) {
    case AdNetwork::Admob:
      // Loads before the initialisation has answered are queued by the network and served.
      return s.readiness == Readiness::Failed ? "no adapter is ready" : "";
    case AdNetwork::VideoAds:
    case AdNetwork::Facebook: return s.readiness == Readiness::Ready ? "" : "network not initialised";
  }
  return "";
}

SimArgs SimCore::Args(const SimAd& ad, std::string error, int code) const {
  SimArgs a;
  a.ev.sender = ad.id;
  a.ev.unitId = ad.unitId;
  a.ev.error.message = std::move(error);
  a.ev.error.code = code;
  return a;
}

// Starts a load and queues its one outcome. The checks run in order and the first hit names the
// error: missing unit id, network not serving, then no fill. A dead object is ignored without a
// callback.
void SimCore::Load(const std::shared_ptr<SimAd>& ad) {
  if (!ad->alive) return;
  const UnitSettings s = Settings(*ad);
  ad->state = UnitState::Loading;
  units[{ad->network, ad->unitId}].loads++;
  // Checked first, so the ad stays in Loading and nothing is queued, even for a missing unit id.
  if (s.never) {
    Note(*ad, "load requested; no answer will come", "the network does not answer");
    return;
  }
  Note(*ad, "load requested");
  std::string error;
  int code = kNoFill;
  if (ad->unitId.empty()) {
    error = "Missing ad unit id";
    code = kInvalidRequest;
  } else if (std::string why = NotServing(ad->network); !why.empty()) {
    error = why;
    code = kInvalidRequest;
  } else if (!s.fill) {
    error = s.error;
  }
  if (!error.empty()) {
    // Holding the record by shared_ptr lets the answer outlive the ad object. The state changes
    // before Deliver, so a handler that calls Load again is not overwritten by this failure.
    auto fail = [this, ad, error, code] {
      if (ad->alive) ad->state = UnitState::Idle;
      Note(*ad, "failed to load: " + error, "no fill: " + error);
      Deliver(ad, SimEvent::FailedToLoad, Args(*ad, error, code));
    };
    // Only failures can arrive inside the request; a successful load goes through the queue even
    // with `sync` on.
    if (s.sync) fail();
    else Schedule(s.latency, fail);
    return;
  }
  Schedule(s.latency, [this, ad] {
    // Set before Deliver, so that a handler may show the ad straight from its Loaded event. A
    // record destroyed meanwhile stays as Destroy left it.
    if (ad->alive) ad->state = UnitState::Loaded;
    units[{ad->network, ad->unitId}].fills++;
    Note(*ad, "loaded");
    Deliver(ad, SimEvent::Loaded, Args(*ad));
  });
}

// Puts a loaded ad on screen, or returns false with the reason in `whyOut` if given. The order of
// checks decides the reason: destroyed, not loaded, screen taken, scripted failure. An ad refused
// because the screen is taken stays Loaded and can be shown later.
bool SimCore::Show(const std::shared_ptr<SimAd>& ad, bool reportFailure, std::string* whyOut) {
  const UnitSettings s = Settings(*ad);
  units[{ad->network, ad->unitId}].shows++;
  std::string why;
  int code = kShowFailed;
  if (!ad->alive) {
    why = "the ad object was destroyed";
  } else if (ad->state != UnitState::Loaded) {
    why = "not loaded";
    code = kInvalidRequest;
  } else if (shown) {
    why = "another ad is on screen";
    code = kAlreadyShowing;
  } else if (s.showFail) {
    why = s.showError;
    ad->state = UnitState::Idle;  // a failed show uses the ad up
  }
  if (!why.empty()) {
    Note(*ad, "failed to show: " + why, "show failed: " + why);
    if (whyOut) *whyOut = why;
    // With reportFailure false the caller learns of the refusal from the return value alone and no
    // event is sent.
    if (reportFailure) Emit(ad, SimEvent::FailedToShow, Args(*ad, why, code), /*failure=*/true);
    return false;
  }
  ad->state = UnitState::Showing;
  Shown entry{ad};
  // Shown at 12 s with a duration of 5, the ad closes in the first Pump at 17 s or later. With 0
  // the closing time stays infinite and only an explicit close ends it.
  if (s.duration > 0) entry.closeAt = now + s.duration;
  shown = std::move(entry);
  // One entry per change, true for opened and false for closed, so an ad that opens and closes
  // between two reads leaves both.
  screenChanges.push_back(true);
  Note(*ad, "showing");
  Emit(ad, SimEvent::Opened, Args(*ad));
  if (ad->network == AdNetwork::Facebook) Emit(ad, SimEvent::Impression, Args(*ad));
  if (ad->format == AdFormat::AppOpen) Emit(ad, SimEvent::Paid, Args(*ad));
  return true;
}

// Takes the ad off the screen and queues the events its network sends for this kind of close.
// Without a shown ad it does nothing.
void SimCore::CloseShown(CloseKind kind) {
  if (!shown) return;
  // The local pointer keeps the record alive after `shown` is cleared, which matters when the game
  // has already dropped its object.
  std::shared_ptr<SimAd> ad = std::move(shown->ad);
  shown.reset();
  screenChanges.push_back(false);
  // A Load made while the ad was up has already moved the state to Loading; that is left alone.
  if (ad->state == UnitState::Showing) ad->state = UnitState::Idle;
  const UnitSettings s = Settings(*ad);
  const bool rewarded = ad->format == AdFormat::Rewarded;
  // Running to the end is not enough: the reward mode must be Granted too. Skipped and Unknown
  // both count as not granted here.
  const bool granted = kind == CloseKind::Finished && s.reward == RewardMode::Granted;
  const char* how = kind == CloseKind::Finished  ? "closed after the end"
                    : kind == CloseKind::Skipped ? "closed before the end"
                                                 : "screen torn down";
  Note(*ad, rewarded && kind == CloseKind::Finished && !granted ? std::string(how) + ", no reward" : std::string(how));
  switch (ad->network) {
    case AdNetwork::Admob:
      // A torn-down screen sends no event for AdMob or VideoAds; only Facebook reports it, as
      // ScreenDestroyed without Closed.
      if (kind == CloseKind::Killed) return;
      if (rewarded && granted) {
        SimArgs a = Args(*ad);
        a.ev.rewardType = "coins";
        a.ev.rewardAmount = 1;
        Emit(ad, SimEvent::EarnedReward, a);
      }
      Emit(ad, SimEvent::Closed, Args(*ad));
      return;
    case AdNetwork::VideoAds: {
      if (kind == CloseKind::Killed) return;
      SimArgs a = Args(*ad);
      // An early close is Skipped whatever the reward mode. After a full run the mode decides, so
      // Unknown yields the third state.
      a.completion = kind != CloseKind::Finished       ? ShowCompletionState::Skipped
                     : s.reward == RewardMode::Granted ? ShowCompletionState::Completed
                     : s.reward == RewardMode::Skipped ? ShowCompletionState::Skipped
                                                       : ShowCompletionState::Unknown;
      Emit(ad, SimEvent::Closed, a);
      return;
    }
    case AdNetwork::Facebook:
      if (kind == CloseKind::Killed) {
        Emit(ad, SimEvent::ScreenDestroyed, Args(*ad));
        return;
      }
      // Facebook tells the outcome before Closed, so a handler for Closed can rely on it having
      // been sent.
      if (rewarded) Emit(ad, granted ? SimEvent::Completed : SimEvent::NotCompleted, Args(*ad));
      Emit(ad, SimEvent::Closed, Args(*ad));
      return;
  }
}

// Reports a click on the ad on screen, which stays up and keeps its closing time.
void SimCore::ClickShown() {
  if (!shown) return;
  Note(*shown->ad, "clicked");
  Emit(shown->ad, SimEvent::Click, Args(*shown->ad));
}

// Calls the ad's handler at once, and a second time if `twice` is on. Callers have to come through
// the queue unless the event may arrive inside the game's own call.
void SimCore::Deliver(const std::shared_ptr<SimAd>& ad, SimEvent e, const SimArgs& args) {
  const UnitSettings s = Settings(*ad);
  if (s.never) return;
  auto call = [ad, e, args, late = s.late] {
    // Tested at each call, not when queued: if the first call destroys the object, the repeat is
    // dropped unless `late` is on.
    if (!ad->alive && !late) return;  // a destroyed object hears nothing more
    // Copy: the handler may replace itself or destroy the object it belongs to.
    SimHandler h = ad->handlers[static_cast<size_t>(e)];
    if (h) h(args);
  };
  call();
  if (!s.twice) return;
  if (s.twiceGap > 0) Schedule(s.twiceGap, call);
  else call();
}

// Sends an event of showing, closing or clicking. Queuing with zero delay makes it arrive in a
// later Pump, never inside the caller; only a failure with `sync` on is delivered directly.
void SimCore::Emit(const std::shared_ptr<SimAd>& ad, SimEvent e, SimArgs args, bool failure) {
  if (failure && Settings(*ad).sync) {
    Deliver(ad, e, args);
    return;
  }
  Schedule(0, [this, ad, e, args = std::move(args)] { Deliver(ad, e, args); });
}

// ---- inspector -------------------------------------------------------------------------------

void SimCore::Note(const SimAd& ad, const std::string& event, const std::string& notServed) {
  auto key = std::make_pair(ad.network, ad.unitId);
  UnitInspection& u = units[key];
  u.network = ad.network;
  u.unitId = ad.unitId;
  // A replaced object may still send events. If object 7 has replaced object 3, destroying 3 is
  // logged with the suffix, while state and format remain those of 7.
  const bool newest = latest[key] == ad.id;
  u.lastEvent = newest ? event : event + " (replaced object)";
  u.lastEventAt = now;
  if (!newest) return;
  u.format = ad.format;
  u.state = ad.state;
  // The reason for not serving stays through later events, such as a new load request, until
  // another reason replaces it or the ad is loaded or showing.
  if (!notServed.empty()) u.notServed = notServed;
  else if (ad.state == UnitState::Loaded || ad.state == UnitState::Showing) u.notServed.clear();
}

std::optional<ShownAd> SimCore::OnScreen() const {
  if (!shown) return std::nullopt;
  ShownAd s;
  s.adId = shown->ad->id;
  s.network = shown->ad->network;
  s.format = shown->ad->format;
  s.unitId = shown->ad->unitId;
  // An infinite closing time is reported as -1. Otherwise the remainder is held at zero for an ad
  // that is due but not yet closed by Pump.
  s.secondsLeft = shown->closeAt == std::numeric_limits<double>::infinity() ? -1 : std::max(0.0, shown->closeAt - now);
  return s;
}

std::vector<VisibleBanner> SimCore::Banners() const {
  std::vector<VisibleBanner> out;
  for (const auto& w : banners) {
    auto ad = w.lock();
    // A banner counts only while Loaded, so one that is being reloaded drops out until its answer
    // arrives.
    if (!ad || !ad->alive || ad->state != UnitState::Loaded) continue;
    // Facebook views need an explicit show, while AdMob views appear once loaded unless hidden.
    const bool visible = ad->network == AdNetwork::Facebook ? ad->shownBanner : !ad->hidden;
    if (!visible) continue;
    out.push_back({ad->id, ad->network, ad->unitId, ad->slot, ad->size.width, ad->size.height});
  }
  return out;
}

AdInspection SimCore::Inspect() const {
  AdInspection in;
  in.now = now;
  for (AdNetwork n : {AdNetwork::Admob, AdNetwork::VideoAds, AdNetwork::Facebook}) {
    const NetState& s = nets[static_cast<size_t>(n)];
    NetworkInspection ni;
    ni.network = n;
    switch (s.readiness) {
      case Readiness::NotStarted: ni.readiness = "not started"; break;
      case Readiness::Starting: ni.readiness = "starting"; break;
      case Readiness::Ready: ni.readiness = "ready"; break;
      case Readiness::Failed: ni.readiness = "failed: " + s.message; break;
    }
    for (const auto& [name, state] : s.adapters) ni.adapters.emplace_back(name, state == AdapterState::Ready);
    in.networks.push_back(std::move(ni));
  }
  for (const auto& [key, u] : units) {
    // The change to Showing below is made on a copy; the stored state stays Loaded, which
    // Banners() depends on.
    UnitInspection copy = u;
    // A visible banner reads as showing.
    if (copy.format == AdFormat::Banner && copy.state == UnitState::Loaded) {
      for (const VisibleBanner& b : Banners())
        if (b.network == key.first && b.unitId == key.second) copy.state = UnitState::Showing;
    }
    in.units.push_back(std::move(copy));
  }
  in.shown = OnScreen();
  in.banners = Banners();
  // Counts the whole queue, including initialisation answers and repeats, not just ad events.
  in.pendingCallbacks = static_cast<int>(queue.size());
  return in;
}

// Tells the format from the configured field that holds the id: an id under videoAdsRewardedId is
// Rewarded. An id found under no such field counts as Interstitial.
AdFormat SimCore::PlacementFormat(const std::string& placementId) const {
  for (const auto& [field, id] : aliases)
    if (id == placementId && field.find("Rewarded") != std::string::npos) return AdFormat::Rewarded;
  return AdFormat::Interstitial;
}

// ---- objects handed out ----------------------------------------------------------------------

SimObject::~SimObject() {
  // If the core is already gone there is nothing to unlist, so marking the record dead is enough.
  if (auto c = core.lock()) c->Destroy(*ad);
  else ad->alive = false;
}

void SimObject::Set(SimEvent e, AdHandler h) {
  // An empty handler is stored as empty. Wrapped in the lambda below it would look set to Deliver,
  // and calling it would throw.
  if (!h) {
    ad->Set(e, nullptr);
    return;
  }
  // Passes on only the event part; the completion state in SimArgs does not reach an AdHandler.
  ad->Set(e, [h = std::move(h)](const SimArgs& a) { h(a.ev); });
}

// ---- the facade ------------------------------------------------------------------------------

AdSimulator::AdSimulator(SimSettings settings, std::vector<std::pair<std::string, std::string>> aliases)
    : core(std::make_shared<SimCore>(std::move(settings), std::move(aliases))),
      admob(MakeSimAdmob(core)),
      videoAds(MakeSimVideoAds(core)),
      facebook(MakeSimFacebook(core)) {}

// Ad objects the game still holds stay usable: their weak link to the core fails, and their calls
// then touch only their own record.
AdSimulator::~AdSimulator() = default;

void AdSimulator::Pump(double realTimeSeconds) { core->Pump(realTimeSeconds); }
double AdSimulator::Now() const { return core->Now(); }
AdmobNetwork& AdSimulator::Admob() { return *admob; }
VideoAdsNetwork& AdSimulator::VideoAds() { return *videoAds; }
FacebookNetwork& AdSimulator::Facebook() { return *facebook; }
CommandResult AdSimulator::Command(std::string_view line) { return core->Command(line); }
void AdSimulator::CloseShownAd(bool watchedToEnd) {
  // Only a full watch can earn a reward; the torn-down close cannot be asked for here.
  core->CloseShown(watchedToEnd ? CloseKind::Finished : CloseKind::Skipped);
}
void AdSimulator::ClickShownAd() { core->ClickShown(); }
std::optional<ShownAd> AdSimulator::OnScreen() const { return core->OnScreen(); }
bool AdSimulator::ShowingAd() const { return core->ShowingAd(); }
std::vector<bool> AdSimulator::TakeScreenChanges() { return core->TakeScreenChanges(); }
std::vector<VisibleBanner> AdSimulator::Banners() const { return core->Banners(); }
AdInspection AdSimulator::Inspect() const { return core->Inspect(); }
const SimSettings& AdSimulator::Settings() const { return core->AllSettings(); }

}  // namespace sdk
