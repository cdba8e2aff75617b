// The text commands of the ad stand-ins (grammar in ad_simulator.h).
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"
#include "sdk/ads/sim_core.h"

namespace sdk {

class CommandRunner {
 public:
  explicit CommandRunner(SimCore& core) : core(core) {}

  CommandResult Run(std::string_view line) {
    std::istringstream in{std::string(line)};
    for (std::string t; in >> t;) tokens.push_back(t);
    if (!tokens.empty() && tokens[0] == "ads") tokens.erase(tokens.begin());
    if (tokens.empty()) return Fail("empty ads command");
    const std::string& first = tokens[0];
    if (tokens.size() == 1) {
      if (first == "close") return Screen(CloseKind::Finished, "closed");
      if (first == "skip") return Screen(CloseKind::Skipped, "skipped");
      if (first == "kill") return Screen(CloseKind::Killed, "torn down");
      if (first == "click") {
        if (!core.shown) return Fail("no ad is on screen");
        core.ClickShown();
        return {true, "clicked"};
      }
      if (first == "reset") {
        core.settings = core.initial;
        return {true, "settings reset"};
      }
    }
    std::vector<AdNetwork> nets;
    if (first == "*") nets = {AdNetwork::Admob, AdNetwork::VideoAds, AdNetwork::Facebook};
    else if (first == "admob") nets = {AdNetwork::Admob};
    else if (first == "videoads") nets = {AdNetwork::VideoAds};
    else if (first == "facebook") nets = {AdNetwork::Facebook};
    else return Fail("unknown ads command or network '" + first + "'");
    if (tokens.size() < 3) return Fail("ads " + first + ": missing unit and setting");
    if (tokens[1] == "init") return Init(nets);
    if (tokens[1] == "adapter" || tokens[1] == "adapters") return Adapter(nets);
    return Unit(nets);
  }

 private:
  CommandResult Fail(const std::string& why) {
    engine::Log("ads command: " + why);
    return {false, why};
  }

  CommandResult Screen(CloseKind kind, const char* what) {
    if (!core.shown) return Fail("no ad is on screen");
    core.CloseShown(kind);
    return {true, what};
  }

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
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (errno != 0 || end == v.c_str() || *end != '\0' || !(d >= 0) || d > 1e6) return std::nullopt;
    return d;
  }

  CommandResult Init(const std::vector<AdNetwork>& nets) {
    const std::string& what = tokens[2];
    const std::string value = tokens.size() > 3 ? tokens[3] : "";
    for (AdNetwork n : nets) {
      InitSettings& init = core.Net(n).init;
      if (what == "ok") {
        init.ok = true;
      } else if (what == "fail") {
        init.ok = false;
        init.message = Rest(3);
      } else if (what == "latency") {
        auto s = Seconds(value);
        if (!s) return Fail("ads init latency needs seconds, got '" + value + "'");
        init.latency = *s;
      } else if (what == "twice" || what == "never") {
        auto b = OnOff(value);
        if (!b) return Fail("ads init " + what + " needs on or off");
        (what == "twice" ? init.twice : init.never) = *b;
      } else {
        return Fail("unknown init setting '" + what + "'");
      }
    }
    return {true, "init " + what};
  }

  CommandResult Adapter(const std::vector<AdNetwork>& nets) {
    if (nets.size() != 1 || nets[0] != AdNetwork::Admob) return Fail("only admob has adapters");
    auto& adapters = core.Net(AdNetwork::Admob).init.adapters;
    if (tokens[1] == "adapters") {
      if (tokens[2] != "none") return Fail("ads admob adapters takes only 'none'");
      adapters.clear();
      return {true, "adapters cleared"};
    }
    if (tokens.size() != 4 || (tokens[3] != "ready" && tokens[3] != "notready"))
      return Fail("ads admob adapter <name> ready|notready");
    const bool ready = tokens[3] == "ready";
    for (auto& [name, r] : adapters) {
      if (name == tokens[2]) {
        r = ready;
        return {true, "adapter changed"};
      }
    }
    adapters.emplace_back(tokens[2], ready);
    return {true, "adapter added"};
  }

  // Builds the one-field override a unit command asks for.
  std::optional<UnitOverride> Setting(std::string* why) {
    const std::string& key = tokens[2];
    const std::string value = tokens.size() > 3 ? tokens[3] : "";
    UnitOverride o;
    auto flag = [&](std::optional<bool>& field) {
      auto b = OnOff(value);
      if (b && tokens.size() == 4) field = b;
      else *why = key + " needs on or off";
    };
    auto secs = [&](std::optional<double>& field) {
      auto s = Seconds(value);
      if (s && tokens.size() == 4) field = s;
      else *why = key + " needs seconds, got '" + value + "'";
    };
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
      if (value == "on") o.reward = RewardMode::Granted;
      else if (value == "off") o.reward = RewardMode::Skipped;
      else if (value == "unknown") o.reward = RewardMode::Unknown;
      else *why = "reward needs on, off or unknown";
    } else {
      *why = "unknown unit setting '" + key + "'";
    }
    if (!why->empty()) return std::nullopt;
    return o;
  }

  CommandResult Unit(const std::vector<AdNetwork>& nets) {
    std::string why;
    auto o = Setting(&why);
    if (!o) return Fail(why);
    std::string unit = tokens[1];
    for (const auto& [field, id] : core.aliases) {
      if (field != unit) continue;
      if (id.empty()) return Fail("'" + field + "' names no unit in the configuration");
      unit = id;
    }
    for (AdNetwork n : nets) {
      NetworkSimSettings& net = core.Net(n);
      if (unit == "*") {
        o->ApplyTo(net.defaults);
        for (auto& [id, u] : net.units) o->MergeInto(u);
      } else {
        o->MergeInto(net.units[unit]);
      }
    }
    return {true, tokens[2] + " set for " + unit};
  }

  SimCore& core;
  std::vector<std::string> tokens;
};

CommandResult SimCore::Command(std::string_view line) { return CommandRunner(*this).Run(line); }

}  // namespace sdk
