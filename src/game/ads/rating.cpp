/*
 * Runs the star dialog by swapping pictures on scene objects, so the choice exists only as which
 * stars look filled. Opening empties the last three stars and hides both buttons, a tap repaints
 * the row and reveals them, and closing fills the first two again for the next opening.
 */
#include "game/ads/rating.h"

#include "engine/game_object.h"
#include "engine/render/effects.h"
#include "engine/ui/graphic.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/promo/cross_promo.h"

namespace game {
using engine::GameObject;

engine::Ref<Rating> Rating::instance;

void Rating::Awake() { instance = this; }

void Rating::SetStar(int n, const engine::Sprite& sprite) {
  // Callers loop over five fixed positions, so an index past a shorter list is ignored here.
  if (n < 0 || n >= static_cast<int>(Stars.size())) return;
  if (GameObject* star = Stars[n].Get())
    if (auto* img = star->GetComponent<engine::Image>()) img->sprite = sprite;
}

void Rating::SetAnimator(bool on) {
  engine::Component* anim = StarAnimator.Get();
  if (!anim) return;
  anim->SetEnabled(on);
  // A stopped invitation leaves the stars at rest rather than mid-bounce.
  if (!on) anim->gameObject()->localScale = {1, 1, 1};
}

void Rating::OpenRateus() {
  engine::SetActive(rateUsButton, false);
  engine::SetActive(CloseButton, false);
  // Stars 0 and 1 keep their pictures; after a CloseRateUs they are filled, so a reopened dialog
  // shows 11000.
  for (int k = 2; k < 5; ++k) SetStar(k, Empty);
  SetAnimator(true);
  engine::SetActive(rateUs, true);
}

void Rating::DisableAllStars() {
  for (int k = 0; k < 5; ++k) SetStar(k, Empty);
  for (int k = 2; k < 5 && k < static_cast<int>(Stars.size()); ++k)
    if (GameObject* star = Stars[k].Get(); star && star->childCount() > 0) star->GetChild(0)->SetActive(false);
}

void Rating::StarSelected(int i) {
  if (GameObject* button = rateUsButton.Get())
    if (auto* tween = button->GetComponent<engine::Tween>()) tween->Play();
  SetAnimator(false);
  // Clearing first lets a lower choice shrink the row: after i = 4, a tap with i = 1 leaves 11000.
  DisableAllStars();
  // Why: star buttons pass 0..4; an index past the stars that exist fills only those.
  for (int j = 0; j <= i && j < static_cast<int>(Stars.size()); ++j) {
    SetStar(j, filled);
    // Inside the loop, so a negative i empties the row without revealing the buttons.
    engine::SetActive(rateUsButton, true);
    engine::SetActive(CloseButton, true);
  }
}

void Rating::RateUs() {
  if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->RateUs();
}

void Rating::CloseRateUs() {
  CrossPromo::ShowCrossPromotionIcon();
  engine::SetActive(rateUs, false);
  SetAnimator(true);
  SetStar(0, filled);
  SetStar(1, filled);
}

void Rating::Reflect(engine::FieldVisitor& v) {
  v.Reference("rateUs", rateUs);
  v.References("Stars", Stars);
  v.String("filled", filled.image);
  v.String("Empty", Empty.image);
  v.Reference("StarAnimator", StarAnimator);
  v.Reference("rateUsButton", rateUsButton);
  v.Reference("CloseButton", CloseButton);
  // Which stars show filled, first to fifth ("11000"), for the dump.
  std::string chosen;
  for (const auto& s : Stars) {
    const GameObject* star = s.Get();
    const auto* img = star ? star->GetComponent<engine::Image>() : nullptr;
    // A missing star or image counts as 0, and IsSet keeps an unset picture from matching an unset
    // filled sprite.
    chosen += img && img->sprite.IsSet() && img->sprite == filled ? '1' : '0';
  }
  v.String("starsFilled", chosen);
  bool animating = StarAnimator && StarAnimator->enabled();
  v.Bool("starAnimatorEnabled", animating);
}

}  // namespace game
