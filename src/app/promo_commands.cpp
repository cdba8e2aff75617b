/*
 * Adds the "promo" script command and a "promo" section in state dumps. The command shows or hides
 * the cross promotion icon, or swaps in an opener that records URLs, which expect-opened and the
 * dump then read through the shared recorder pointer. A script must therefore run record-urls
 * before expect-opened.
 */
#include "app/promo_commands.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/scenario_runner.h"
#include "app/state_dump.h"
#include "game/promo/cross_promo.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"

namespace app {
namespace {
// The opener installed by record-urls; owned by platform::Services.
platform::RecordingUrlOpener* recorder = nullptr;
}  // namespace

void RegisterPromoRunnerHooks() {
  // Drops a pointer left from an earlier registration, whose opener may be gone.
  recorder = nullptr;
  ScenarioRunner::RegisterCommand("promo", [](const std::vector<std::string>& args, std::string& error) {
    const std::string what = args.empty() ? "" : args[0];
    if (what == "show" && args.size() == 1) {
      game::CrossPromo::ShowCrossPromotionIcon();
      return true;
    }
    if (what == "hide" && args.size() == 1) {
      game::CrossPromo::HideCrossPromotionIcon();
      return true;
    }
    if (what == "record-urls" && args.size() == 1) {
      auto opener = std::make_unique<platform::RecordingUrlOpener>();
      // Taken before the move, which leaves the unique_ptr empty.
      recorder = opener.get();
      platform::Services::SetUrlOpener(std::move(opener));
      return true;
    }
    if (what == "expect-opened" && args.size() == 2) {
      if (!recorder) {
        error = "promo expect-opened needs promo record-urls first";
        return false;
      }
      const auto& opened = recorder->Opened();
      // Matches the whole URL, at any position in the list.
      if (std::find(opened.begin(), opened.end(), args[1]) != opened.end()) return true;
      error = "not opened: " + args[1];
      return false;
    }
    error = "usage: promo show | hide | record-urls | expect-opened URL";
    return false;
  });
  AddDumpSection("promo", [] {
    nlohmann::json section;
    section["opened"] = recorder ? recorder->Opened() : std::vector<std::string>{};
    return section;
  });
}

}  // namespace app
