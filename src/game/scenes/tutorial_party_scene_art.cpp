// The pointer hand of the tutorial hints, from the art catalog.
#include <algorithm>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "game/core/art_catalog.h"
#include "game/scenes/tutorial_party_scene_parts.h"

namespace game::tutorialscene {

PointerHandArt LoadPointerHandArt(const std::string& key) {
  PointerHandArt art;
  art.image = ArtCatalog::Get().Path("ui", key);
  if (art.image.empty() && key != "pointerHand") return LoadPointerHandArt("pointerHand");
  if (art.image.empty()) return art;  // the hints then draw a plain dot for the pointer
  const engine::Sprite sprite = engine::Sprite::Load(art.image, ArtCatalog::Get().UiPixelsPerUnit(art.image));
  // The hand is drawn as large as it was drawn for the design screen.
  if (sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0)
    art.size = sprite.pixelSize * (1 / sprite.PixelsPerDesignPixel());
  const std::optional<engine::Vec2>* tip = ArtCatalog::Get().HandTip(key);
  if (tip && *tip) {
    // Why: a fingertip outside the picture would aim the hand beside every target.
    art.tip = {std::clamp((*tip)->x, -art.size.x / 2, art.size.x / 2),
               std::clamp((*tip)->y, -art.size.y / 2, art.size.y / 2)};
  } else if (!tip) {
    engine::Log("Art catalog: uiMeta." + key + ".tip is missing; the hand points from its usual spot");
  }
  return art;
}

}  // namespace game::tutorialscene
