// The text commands of the ad stand-ins (grammar in ad_simulator.h). A command's words are read
// first, into what it does; only that part looks at the simulator, so the words can be checked
// without one.
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "engine/log.h"
#include "sdk/ads/sim_core.h"

namespace sdk {

// Each reader serves one line: the constructor splits it, Read() picks a builder by the first
// words, and the builder checks the rest before returning an action. Actions capture copies of the
// words they need, never the reader itself, so they do not depend on its lifetime. Command() runs
// the action, while Check() only tests that there is one.
class CommandReader {
 public:
  // What a command does once its words are read. It can still fail on what it finds (no ad on
  // screen, a unit the configuration does not name).
  using Action = std::function<CommandResult(SimCore&)>;

  explicit CommandReader(std::string_view line) {
    std::istringstream in{std::string(line)};
    // Splitting on whitespace collapses runs of spaces and gives quotes no special meaning. One
    // leading "ads" is dropped, so "ads close" and "close" read the same.
    for (std::string t; in >> t;) tokens.push_back(t);
    if (!tokens.empty() && tokens[0] == "ads") tokens.erase(tokens.begin());
  }

  // The command's action, or null with Why() saying what is wrong with its words.
  Action Read() {
    if (tokens.empty()) return Bad("empty ads command");
    const std::string& first = tokens[0];
    // These words count as commands only when they stand alone. "close now" falls through to the
    // network names and is refused there as unknown.
    if (tokens.size() == 1) {
      if (first == "close") return OnScreen("closed", [](SimCore& c) { c.CloseShown(CloseKind::Finished); });
      if (first == "skip") return OnScreen("skipped", [](SimCore& c) { c.CloseShown(CloseKind::Skipped); });
      if (first == "kill") return OnScreen("torn down", [](SimCore& c) { c.CloseShown(CloseKind::Killed); });
      if (first == "click") return OnScreen("clicked", [](SimCore& c) { c.ClickShown(); });
      if (first == "reset") {
        return [](SimCore& c) {
          c.settings = c.initial;
          return CommandResult{true, "settings reset"};
        };
      }
    }
    std::vector<AdNetwork> nets;
    if (first == "*") nets = {AdNetwork::Admob, AdNetwork::VideoAds, AdNetwork::Facebook};
    else if (first == "admob") nets = {AdNetwork::Admob};
    else if (first == "videoads") nets = {AdNetwork::VideoAds};
    else if (first == "facebook") nets = {AdNetwork::Facebook};
    else return Bad("unknown ads command or network '" + first + "'");
    // Init(), Adapter() and Setting() index tokens[1] and tokens[2] without checking, so this test
    // has to come before them.
    if (tokens.size() < 3) return Bad("ads " + first + ": missing unit and setting");
    // These words are matched before unit names, so a unit whose id is "init" or "adapter" cannot
    // be addressed by a command.
    if (tokens[1] == "init") return Init(nets);
    if (tokens[1] == "adapter" || tokens[1] == "adapters") return Adapter(nets);
    return Unit(nets);
  }

  const std::string& Why() const { return why; }

 private:
  // The null becomes an empty std::function, which callers test as false before they ask Why().
  Action Bad(std::string what) {
    why = std::move(what);
    return nullptr;
  }

  // A command on the full-screen ad on screen.
  static Action OnScreen(const char* done, void (*act)(SimCore&)) {
    // The check for an ad waits until the action runs, which is why Check() accepts "ads close"
    // with nothing on screen. Only the pointer `done` is captured, so it must outlive the action,
    // as string literals do.
    return [done, act](SimCore& c) {
      if (!c.shown) return CommandResult{false, "no ad is on screen"};
      act(c);
      return CommandResult{true, done};
    };
  }

  // Joins the words from `from` on with single spaces, and gives an empty string when there are
  // none. For "ads admob u1 error No fill left", Rest(3) is "No fill left".
  std::string Rest(size_t from) const {
    std::string s;
    for (size_t i = from; i < tokens.size(); ++i) s += (i > from ? " " : "") + tokens[i];
    return s;
  }

  static std::optional<bool> OnOff(const std::string& v) {
    if (v == "on" || v == "true" || v == "1") return true;
    if (v == "off" || v == "false" || v == "0") return false;
    return std::nullopt;
  }

  static std::optional<double> Seconds(const std::string& v) {
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // Refuses a missing number, trailing text such as "5s" and overflow such as "1e999". Writing
    // !(d >= 0) instead of d < 0 also catches NaN, for which each comparison is false.
    if (errno != 0 || end == v.c_str() || *end != '\0' || !(d >= 0) || d > kMaxAdSeconds) return std::nullopt;
    return d;
  }

  Action Init(const std::vector<AdNetwork>& nets) {
    const std::string what = tokens[2];
    const std::string value = tokens.size() > 3 ? tokens[3] : "";
    // Each branch checks its words now and leaves one edit in `change`, which the action below
    // applies to every chosen network.
    std::function<void(InitSettings&)> change;
    if (what == "fail") {
      // The message is replaced even when no words follow "fail", which leaves it empty. "ok" does
      // not touch the stored message.
      change = [message = Rest(3)](InitSettings& init) {
        init.ok = false;
        init.message = message;
      };
    } else if (what == "ok") {
      if (tokens.size() != 3) return Bad("ads init ok takes nothing more");
      change = [](InitSettings& init) { init.ok = true; };
    } else if (what == "latency") {
      auto s = Seconds(value);
      if (!s || tokens.size() != 4) return Bad("ads init latency needs seconds, got '" + Rest(3) + "'");
      change = [s = *s](InitSettings& init) { init.latency = s; };
    } else if (what == "twice" || what == "never") {
      auto b = OnOff(value);
      if (!b || tokens.size() != 4) return Bad("ads init " + what + " needs on or off");
      // A pointer to member lets both switches share one check and one edit.
      bool InitSettings::*field = what == "twice" ? &InitSettings::twice : &InitSettings::never;
      change = [field, on = *b](InitSettings& init) { init.*field = on; };
    } else {
      return Bad("unknown init setting '" + what + "'");
    }
    return [nets, change, what](SimCore& c) {
      for (AdNetwork n : nets) change(c.Net(n).init);
      return CommandResult{true, "init " + what};
    };
  }

  Action Adapter(const std::vector<AdNetwork>& nets) {
    // "*" expands to three networks, so it is refused here too.
    if (nets.size() != 1 || nets[0] != AdNetwork::Admob) return Bad("only admob has adapters");
    if (tokens[1] == "adapters") {
      if (tokens[2] != "none" || tokens.size() != 3) return Bad("ads admob adapters takes only 'none'");
      return [](SimCore& c) {
        c.Net(AdNetwork::Admob).init.adapters.clear();
        return CommandResult{true, "adapters cleared"};
      };
    }
    if (tokens.size() != 4 || (tokens[3] != "ready" && tokens[3] != "notready"))
      return Bad("ads admob adapter <name> ready|notready");
    return [name = tokens[2], ready = tokens[3] == "ready"](SimCore& c) {
      auto& adapters = c.Net(AdNetwork::Admob).init.adapters;
      // A known adapter is changed in place to keep its position in the report order; a new name
      // goes to the end.
      for (auto& [known, r] : adapters) {
        if (known == name) {
          r = ready;
          return CommandResult{true, "adapter changed"};
        }
      }
      adapters.emplace_back(name, ready);
      return CommandResult{true, "adapter added"};
    };
  }

  // Builds the one-field override a unit command asks for.
  std::optional<UnitOverride> Setting() {
    const std::string& key = tokens[2];
    const std::string value = tokens.size() > 3 ? tokens[3] : "";
    UnitOverride o;
    // Four tokens are network, unit, key and value, so a missing value or an extra word is
    // refused.
    auto flag = [&](std::optional<bool>& field) {
      auto b = OnOff(value);
      if (b && tokens.size() == 4) field = b;
      else why = key + " needs on or off";
    };
    auto secs = [&](std::optional<double>& field) {
      auto s = Seconds(value);
      if (s && tokens.size() == 4) field = s;
      else
        why = key + " needs seconds from 0 to " + std::to_string(static_cast<int>(kMaxAdSeconds)) + ", got '" +
              Rest(3) + "'";
    };
    // The two text settings take all remaining words. With none, they store an empty text, which
    // still counts as a set field.
    if (key == "fill") flag(o.fill);
    else if (key == "showfail") flag(o.showFail);
    else if (key == "twice") flag(o.twice);
    else if (key == "never") flag(o.never);
    else if (key == "sync") flag(o.sync);
    else if (key == "late") flag(o.late);
    else if (key == "latency") secs(o.latency);
    else if (key == "duration") secs(o.duration);
    else if (key == "twicegap") secs(o.twiceGap);
    else if (key == "error") o.error = Rest(3);
    else if (key == "showerror") o.showError = Rest(3);
    else if (key == "reward") {
      if (value == "on" && tokens.size() == 4) o.reward = RewardMode::Granted;
      else if (value == "off" && tokens.size() == 4) o.reward = RewardMode::Skipped;
      else if (value == "unknown" && tokens.size() == 4) o.reward = RewardMode::Unknown;
      else why = "reward needs on, off or unknown";
    } else {
      why = "unknown unit setting '" + key + "'";
    }
    // Success is judged by `why` being empty, so each refusing branch above must put a text in it.
    if (!why.empty()) return std::nullopt;
    return o;
  }

  Action Unit(const std::vector<AdNetwork>& nets) {
    auto o = Setting();
    if (!o) return nullptr;
    return [nets, o = *o, named = tokens[1], key = tokens[2]](SimCore& c) {
      std::string unit = named;
      for (const auto& [field, id] : c.aliases) {
        if (field != unit) continue;
        // Without this refusal the override would be stored under an empty unit id. A name that
        // matches no alias is used as a unit id as it stands.
        if (id.empty()) return CommandResult{false, "'" + field + "' names no unit in the configuration"};
        unit = id;
      }
      for (AdNetwork n : nets) {
        NetworkSimSettings& net = c.Net(n);
        if (unit == "*") {
          o.ApplyTo(net.defaults);
          // A unit's own override beats the defaults in For(), so changing the defaults alone
          // would miss such units. If u1 has latency 5, "* latency 1" must also write 1 into u1's
          // override.
          for (auto& [id, u] : net.units) o.MergeInto(u);
        } else {
          // Indexing creates an empty override on first use, and merging keeps what earlier
          // commands or the configuration set on the unit's other fields.
          o.MergeInto(net.units[unit]);
        }
      }
      return CommandResult{true, key + " set for " + unit};
    };
  }

  std::vector<std::string> tokens;
  std::string why;
};

CommandResult SimCore::Command(std::string_view line) {
  CommandReader reader(line);
  const CommandReader::Action action = reader.Read();
  // Calling an empty std::function throws, hence the test first. Refused words and failures met
  // while running both end up as a result that is not ok, and are logged alike.
  const CommandResult result = action ? action(*this) : CommandResult{false, reader.Why()};
  if (!result.ok) engine::Log("ads command: " + result.message);
  return result;
}

CommandResult AdSimulator::Check(std::string_view line) {
  CommandReader reader(line);
  if (!reader.Read()) return {false, reader.Why()};
  return {true, "the words are right"};
}

}  // namespace sdk
