#pragma once
// The runner's "promo ..." command and the dump's "promo" section.
//   promo show | hide        CrossPromo::ShowCrossPromotionIcon / HideCrossPromotionIcon
//   promo record-urls        outbound addresses are recorded instead of opened
//   promo expect-opened URL  fails unless URL was handed to the opener (after record-urls)
// The "promo" section lists the recorded addresses under "opened".
namespace scenario {

// Registers both; call once before a scenario script is loaded.
void RegisterPromoRunnerHooks();

}  // namespace scenario
