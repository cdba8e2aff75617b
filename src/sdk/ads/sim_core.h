#pragma once
// Inside the desktop ad stand-ins (not for game code): one record per ad object, the queue of
// timed answers, the screen, the inspector's bookkeeping and the command interpreter. The three
// network front ends (sim_admob.cpp, sim_video_ads.cpp, sim_facebook.cpp) translate their
// interface calls into these few operations.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/ad_screen.h"
#include "sdk/ads/ad_simulator.h"

namespace sdk {

// Everything a stand-in can tell an ad object.
enum class SimEvent {
  Loaded,
  FailedToLoad,
  Opened,
  FailedToShow,
  Closed,
  EarnedReward,
  Completed,
  NotCompleted,
  ScreenDestroyed,
  Impression,
  Click,
  Paid,
  Count
};

struct SimArgs {
  AdEvent ev;
  ShowCompletionState completion = ShowCompletionState::Completed;  // VideoAds show end
};
using SimHandler = std::function<void(const SimArgs&)>;

// Error codes the stand-ins report (AdError::code).
enum SimErrorCode { kInvalidRequest = 1, kNoFill = 3, kShowFailed = 4, kAlreadyShowing = 5 };

// One ad object, or one VideoAds placement, as the simulator sees it.
struct SimAd {
  AdNetwork network = AdNetwork::Admob;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::uint64_t id = 0;
  UnitState state = UnitState::Idle;
  bool alive = true;  // false once destroyed or disposed
  std::array<SimHandler, static_cast<size_t>(SimEvent::Count)> handlers;
  // Banners: AdMob views show once loaded unless hidden; Facebook views only after Show().
  bool hidden = false;
  bool shownBanner = false;
  BannerSlot slot = BannerSlot::Bottom;
  AdSize size;
  std::string owner;  // Facebook Register()

  void Set(SimEvent e, SimHandler h) { handlers[static_cast<size_t>(e)] = std::move(h); }
};

enum class CloseKind { Finished, Skipped, Killed };

class SimCore {
 public:
  SimCore(SimSettings settings, std::vector<std::pair<std::string, std::string>> aliases);

  // ---- time
  void Pump(double realTimeSeconds);
  double Now() const { return now; }
  // Runs `action` in a later Pump, `delay` seconds from now.
  void Schedule(double delay, std::function<void()> action);

  // ---- ad objects
  std::shared_ptr<SimAd> NewAd(AdNetwork network, AdFormat format, const std::string& unitId);
  void Destroy(SimAd& ad);
  UnitSettings Settings(const SimAd& ad) const;
  const SimSettings& AllSettings() const { return settings; }
  NetworkSimSettings& Net(AdNetwork network);
  const NetworkSimSettings& Net(AdNetwork network) const;
  // Starts a load; its answer (Loaded or FailedToLoad) comes after the unit's latency.
  void Load(const std::shared_ptr<SimAd>& ad);
  // Puts a loaded full-screen ad on screen. On failure: false, `why` set, and (when
  // `reportFailure`) a FailedToShow event.
  bool Show(const std::shared_ptr<SimAd>& ad, bool reportFailure, std::string* why = nullptr);
  void CloseShown(CloseKind kind);
  void ClickShown();
  // Delivers an event now, honouring the unit's never / twice / late settings.
  void Deliver(const std::shared_ptr<SimAd>& ad, SimEvent e, const SimArgs& args);
  // Delivers an event in a later Pump (or at once for a "sync" failure).
  void Emit(const std::shared_ptr<SimAd>& ad, SimEvent e, SimArgs args, bool failure = false);
  SimArgs Args(const SimAd& ad, std::string error = {}, int code = 0) const;

  // ---- networks
  enum class Readiness { NotStarted, Starting, Ready, Failed };
  struct NetState {
    Readiness readiness = Readiness::NotStarted;
    std::string message;
    AdapterStatusMap adapters;
  };
  NetState& State(AdNetwork network) { return nets[static_cast<size_t>(network)]; }
  // Why loads of this network cannot be served now (empty: they can).
  std::string NotServing(AdNetwork network) const;

  // VideoAds placements are rewarded when the manager's rewarded field names them.
  AdFormat PlacementFormat(const std::string& placementId) const;

  // ---- inspector
  void Note(const SimAd& ad, const std::string& event, const std::string& notServed = {});
  std::optional<ShownAd> OnScreen() const;
  bool ShowingAd() const { return shown.has_value(); }
  std::vector<bool> TakeScreenChanges() { return std::exchange(screenChanges, {}); }
  std::vector<VisibleBanner> Banners() const;
  AdInspection Inspect() const;
  void TrackBanner(const std::shared_ptr<SimAd>& ad) { banners.push_back(ad); }

  // ---- commands (ad_commands.cpp)
  CommandResult Command(std::string_view line);

 private:
  struct Pending {
    double due;
    std::uint64_t seq;
    std::function<void()> action;
  };
  struct Later {
    bool operator()(const Pending& a, const Pending& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
  };
  struct Shown {
    std::shared_ptr<SimAd> ad;
    double closeAt = std::numeric_limits<double>::infinity();
  };

  SimSettings initial;
  SimSettings settings;
  std::vector<std::pair<std::string, std::string>> aliases;
  double now = 0;
  bool pumping = false;
  std::uint64_t nextSeq = 1;
  std::uint64_t nextId = 1;
  std::vector<Pending> queue;  // a heap ordered by Later
  std::optional<Shown> shown;
  std::vector<bool> screenChanges;            // a full-screen ad came on (true) or went off, in order
  std::vector<std::weak_ptr<SimAd>> banners;  // live banner views (dropped when destroyed)
  std::array<NetState, 3> nets;
  std::map<std::pair<AdNetwork, std::string>, UnitInspection> units;
  std::map<std::pair<AdNetwork, std::string>, std::uint64_t> latest;  // newest object per unit

  friend class CommandReader;
};

std::unique_ptr<AdmobNetwork> MakeSimAdmob(std::weak_ptr<SimCore> core);
std::unique_ptr<VideoAdsNetwork> MakeSimVideoAds(std::weak_ptr<SimCore> core);
std::unique_ptr<FacebookNetwork> MakeSimFacebook(std::weak_ptr<SimCore> core);

// Common base of the objects handed to callers: forwards handlers, marks the record dead when
// the caller destroys it. Safe when the simulator itself is already gone.
class SimObject {
 public:
  SimObject(std::weak_ptr<SimCore> sim, std::shared_ptr<SimAd> record) : core(std::move(sim)), ad(std::move(record)) {}
  SimObject(const SimObject&) = delete;
  SimObject& operator=(const SimObject&) = delete;

 protected:
  ~SimObject();
  void Set(SimEvent e, AdHandler h);
  std::shared_ptr<SimCore> Core() const { return core.lock(); }

  std::weak_ptr<SimCore> core;
  std::shared_ptr<SimAd> ad;
};

}  // namespace sdk
