// The pointer hand of the tutorial hints, from the art catalog.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "game/match/art_catalog.h"
#include "game/scenes/tutorial_party_scene_parts.h"

namespace game::tutorialscene {

PointerHandArt LoadPointerHandArt(const std::string& key) {
  PointerHandArt art;
  art.image = ArtCatalog::Get().Path("ui", key);
  if (art.image.empty() && key != "pointerHand") return LoadPointerHandArt("pointerHand");
  if (art.image.empty()) return art;  // the hints then draw a plain dot for the pointer
  const engine::Sprite sprite = engine::Sprite::Load(art.image);
  if (sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) art.size = sprite.pixelSize;
  std::ifstream in(engine::ContentPath("art/catalog.json"), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(ss.str(), nullptr, false);
  const nlohmann::json* tip = nullptr;
  if (root.is_object() && root.contains("uiMeta") && root["uiMeta"].is_object() && root["uiMeta"].contains(key) &&
      root["uiMeta"][key].is_object() && root["uiMeta"][key].contains("tip"))
    tip = &root["uiMeta"][key]["tip"];
  if (tip && tip->is_array() && tip->size() == 2 && (*tip)[0].is_number() && (*tip)[1].is_number()) {
    // Why: a fingertip outside the picture would aim the hand beside every target.
    art.tip = {std::clamp((*tip)[0].get<float>(), -art.size.x / 2, art.size.x / 2),
               std::clamp((*tip)[1].get<float>(), -art.size.y / 2, art.size.y / 2)};
  } else {
    engine::Log("Art catalog: uiMeta." + key + ".tip missing or malformed; the hand points from its usual spot");
  }
  return art;
}

}  // namespace game::tutorialscene
