#include "game/ads/ad_networks.h"

#include <memory>

#include "engine/content.h"
#include "engine/time.h"

namespace game {
namespace {

struct Installation {
  std::unique_ptr<sdk::AdSimulator> simulator;
  sdk::AdManagerSettings manager;
  engine::World* world = nullptr;
  int pump = 0;
};

Installation& Current() {
  static Installation current;
  return current;
}

// "ads manager <field> <value>": one configured field of the manager to be created, set in `m`.
bool ManagerCommand(const std::vector<std::string>& args, sdk::AdManagerSettings& m, std::string& error) {
  if (args.size() != 3) {
    error = "ads manager <field> <value>";
    return false;
  }
  const std::string& field = args[1];
  const std::string& value = args[2];
  for (const auto& f : sdk::AdManagerFlagFields()) {
    if (field != f.name) continue;
    if (value != "true" && value != "false" && value != "on" && value != "off") {
      error = field + " takes true or false";
      return false;
    }
    m.*f.field = value == "true" || value == "on";
    return true;
  }
  for (const auto& f : sdk::AdManagerChoiceFields()) {
    if (field != f.name) continue;
    if (value.size() != 1 || value[0] < '0' || value[0] > '0' + f.max) {
      error = field + " takes 0 to " + std::to_string(f.max);
      return false;
    }
    m.*f.field = value[0] - '0';
    return true;
  }
  for (const auto& f : sdk::AdManagerTextFields()) {
    if (field != f.name) continue;
    m.*f.field = value == "-" ? std::string() : value;  // "-" leaves the field empty
    return true;
  }
  error = "unknown ad manager field '" + field + "'";
  return false;
}

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) line += (line.empty() ? "" : " ") + a;
  return line;
}

}  // namespace

void AdNetworks::Install(engine::World& world) {
  Install(world, sdk::LoadAdsConfig(engine::ContentPath("config/ads.json")));
}

void AdNetworks::Install(engine::World& world, sdk::AdsConfig config) {
  Uninstall();
  Installation& c = Current();
  c.simulator = std::make_unique<sdk::AdSimulator>(config.simulation, config.manager.UnitAliases());
  c.manager = std::move(config.manager);
  c.world = &world;
  // Why: the stand-ins deliver callbacks only from Pump, so pumping here puts every SDK callback
  // on the frame loop, before Update, timed by real (unscaled) time like a phone's SDK. A
  // full-screen ad is an activity of its own on a phone: the game is paused while it is on
  // screen and resumed when it goes, so the pause and resume are sent here too.
  c.pump = world.AddPump([&world] {
    sdk::AdSimulator* s = Current().simulator.get();
    if (!s) return;
    s->Pump(engine::Time::realtimeSinceStartup);
    for (bool taken : s->TakeScreenChanges()) world.SendPause(taken);
  });
}

void AdNetworks::Uninstall() {
  Installation& c = Current();
  if (c.world) c.world->RemovePump(c.pump);
  c.world = nullptr;
  c.simulator.reset();
}

sdk::AdSimulator* AdNetworks::Simulator() { return Current().simulator.get(); }
sdk::AdManagerSettings& AdNetworks::ManagerSettings() { return Current().manager; }

bool AdNetworks::Command(const std::vector<std::string>& args, std::string& error) {
  if (!args.empty() && args[0] == "manager") return ManagerCommand(args, Current().manager, error);
  sdk::AdSimulator* sim = Simulator();
  if (!sim) {
    error = "no ad networks are installed";
    return false;
  }
  sdk::CommandResult r = sim->Command(Joined(args));
  if (!r.ok) error = r.message;
  return r.ok;
}

bool AdNetworks::Check(const std::vector<std::string>& args, std::string& error) {
  if (!args.empty() && args[0] == "manager") {
    // Why: a manager line only sets a field, so setting it on a copy checks it exactly.
    sdk::AdManagerSettings scratch;
    return ManagerCommand(args, scratch, error);
  }
  const sdk::CommandResult r = sdk::AdSimulator::Check(Joined(args));
  if (!r.ok) error = r.message;
  return r.ok;
}

}  // namespace game
