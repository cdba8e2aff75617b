#pragma once
// The item button that the match scene copies once per item: a background image on the root,
// the item picture (contentImage), the apply button, a lock overlay with the price that opens
// the buy panel, and the buy panel with its coin and ad buttons, all wired to one
// ContentButtonScript. Objects carry the script's field names: ItemButton/{contentImage,
// applyButton, lockImage/priceText, showBuyPanelButton, buyPanel/{buyButton, adButton}}.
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
