/*
 * Lets a script show or hide the promotion icon and check which addresses were handed to the
 * opener. After record-urls the opener belongs to platform::Services, while expect-opened and the
 * dump section read it through the shared `recorder` pointer.
 */
#include "scenario/promo_commands.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/promo/cross_promo.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"
#include "scenario/scenario_runner.h"
#include "scenario/state_dump.h"

namespace scenario {
namespace {
// The opener installed by record-urls; owned by platform::Services.
platform::RecordingUrlOpener* recorder = nullptr;

void RunPromo(ScenarioContext& run, const ScenarioArgs& a) {
  const std::string& what = a.Text(0);
  if (what == "show") return game::CrossPromo::ShowCrossPromotionIcon();
  if (what == "hide") return game::CrossPromo::HideCrossPromotionIcon();
  if (what == "record-urls") {
    auto opener = std::make_unique<platform::RecordingUrlOpener>();
    // The pointer is taken before the move, which leaves `opener` null. A second record-urls
    // installs a new recorder, and later checks see only its list.
    recorder = opener.get();
    return platform::Services::SetUrlOpener(std::move(opener));
  }
  if (!recorder) return run.Fail("promo expect-opened needs promo record-urls first");
  const auto& opened = recorder->Opened();
  if (std::find(opened.begin(), opened.end(), a.Text(1)) == opened.end()) run.Fail("promo: not opened: " + a.Text(1));
}
}  // namespace

void RegisterPromoRunnerHooks() {
  recorder = nullptr;
  ScenarioRunner::RegisterCommand(
      {.name = "promo",
       .args = {ScenarioArg::Choice({"show", "hide", "record-urls", "expect-opened"}),
                ScenarioArg::Word("URL").Optional()},
       .help =
           "shows or hides the promotion icon; records opened addresses instead of opening them; checks one was opened",
       .run = RunPromo,
       .check = [](const ScenarioArgs& a, std::string& error) {
         // Both sides must agree: `promo show x` gives true against false and is refused at load.
         // RunPromo can therefore read argument 1 for expect-opened without testing for it.
         if (a.Has(1) == (a.Text(0) == "expect-opened")) return true;
         error = a.Has(1) ? "only expect-opened takes a URL" : "expect-opened needs the URL";
         return false;
       }});
  AddDumpSection("promo", [] {
    nlohmann::json section;
    section["opened"] = recorder ? recorder->Opened() : std::vector<std::string>{};
    return section;
  });
}

}  // namespace scenario
