#pragma once
// The item button that the match scene copies once per item: a background image on the root,
// the item picture (contentImage), the apply button, a lock overlay (a shade cut like the
// button's rounded frame, the lock, the price on a tag) that opens the buy panel, and the buy
// panel (a solid face over the whole button) with its pay button showing the price and its ad
// button, all wired to one ContentButtonScript. Objects carry the script's field names:
// ItemButton/{contentImage, applyButton, lockImage/priceText, showBuyPanelButton,
// buyPanel/{buyButton/buyPrice, adButton}}.
#include <string>

#include "engine/game_object.h"
#include "engine/math_types.h"

namespace game {

// Builds the template under `parent` at rectangle `r` (design pixels) and returns its root,
// left inactive so it neither shows nor starts itself: activate each copy after setting its
// objectName, locked and objectPrice (its first frame then checks the lock).
engine::GameObject* MakeItemButtonTemplate(engine::GameObject* parent, engine::Rect r,
                                           const std::string& name = "ItemButton");

}  // namespace game
