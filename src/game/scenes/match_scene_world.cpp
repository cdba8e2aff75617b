// The world part of a match scene: camera, stage, the player's character on the shared rig
// with all items, the opponent stand, the result markers and the effects.
#include <map>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/art_catalog.h"
#include "game/makeup/scratch.h"
#include "game/match/choice_score_script.h"
#include "game/match/close_up_backdrop.h"
#include "game/match/close_up_fade.h"
#include "game/match/idle_motion.h"
#include "game/scenes/match_scene_parts.h"

namespace game::matchscene {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Where a category's pictures go on the rig, and how they are drawn, when the art catalog
// does not list a picture: anchor (rig space), pixels per unit and layer order.
struct CategoryLook {
  const char* key;
  Vec2 anchor;
  float ppu;
  int order;
};
constexpr CategoryLook kLooks[] = {
    {"dresses", {0, 0.7f}, 100, 30},        {"hair", {-0.17f, 3.4f}, 160, 70},
    {"shoes", {0, -2.8f}, 100, 20},         {"bags", {1.0f, 0.1f}, 100, 50},
    {"eyeballs", {-0.17f, 3.52f}, 240, 61}, {"bracelets", {0.14f, 0.9f}, 100, 45},
    {"headbands", {-0.17f, 4.2f}, 160, 80}, {"necklaces", {-0.05f, 2.47f}, 100, 40},
    {"blushes", {-0.15f, 3.32f}, 240, 58},  {"eyebrows", {-0.2f, 3.77f}, 240, 63},
    {"eyelashes", {-0.17f, 3.6f}, 240, 62}, {"lipsticks", {-0.15f, 3.15f}, 240, 66},
};
const CategoryLook& LookOf(const std::string& key) {
  for (const auto& l : kLooks)
    if (key == l.key) return l;
  return kLooks[0];
}

// A world sprite child of `parent`, placed through the art catalog (or the fallbacks).
GameObject* MakeWorldSprite(GameObject* parent, const std::string& name, const std::string& image, int order,
                            Vec2 fallbackPos, float fallbackPpu) {
  const ArtPlacement* p = ArtCatalog::Get().Find(image);
  GameObject* o = GameObject::Create(name, parent);
  const Vec2 pos = p ? p->pos : fallbackPos;
  o->localPosition = {pos.x, pos.y, 0};
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  // Why: the catalog knows every picture's size, which spares reading ~90 files per load.
  if (p && p->size.x > 0 && p->size.y > 0) r->sprite = {image, p->size, p->ppu};
  else r->sprite = engine::Sprite::Load(image, p ? p->ppu : fallbackPpu);
  r->sortingOrder = order;
  return o;
}

engine::ParticleSystem* MakeEffect(GameObject* parent, const std::string& name, Vec3 pos, const std::string& fxKey,
                                   engine::Color color, int burst, float size) {
  GameObject* o = GameObject::Create(name, parent);
  o->localPosition = pos;
  auto* p = o->AddComponent<engine::ParticleSystem>();
  const std::string image = ArtCatalog::Get().Path("fx", fxKey);
  if (!image.empty()) p->sprite = engine::Sprite::Load(image, 100);
  p->color = color;
  p->burstCount = burst;
  p->startSize = size;
  p->lifetime = 0.9f;
  p->speed = 1.6f;
  p->gravity = -0.6f;
  return p;
}

// Confetti for the winner: one fountain per piece of the art catalog's confetti, spread
// across the top of the stage. Why behind everyone (order 2, under the stand and the
// characters, above the backdrop): the pieces rain down the whole screen, and over the
// characters they would hide the looks being presented.
void MakeConfetti(GameObject* winnerEffect, float winnerY) {
  constexpr float kXs[] = {-2.3f, -1.4f, -0.5f, 0.5f, 1.4f, 2.3f};
  const Vec3 origin = winnerEffect->localPosition;
  for (int i = 0; i < 6; ++i) {
    const std::string piece = ArtCatalog::Get().Path("fx", "confetti" + std::to_string(i));
    if (piece.empty()) continue;  // no picture: no coloured squares instead
    const Vec3 at{kXs[i], winnerY + 3.3f - 0.35f * (i % 2), 0};
    engine::ParticleSystem* p = MakeEffect(winnerEffect, "confetti" + std::to_string(i), at - origin, "", {1, 1, 1, 1},
                                           6, 0.16f);
    p->sprite = engine::Sprite::Load(piece, 100);
    p->loop = true;
    p->playOnAwake = true;
    p->speed = 1.1f;
    p->gravity = -0.9f;
    p->lifetime = 2.0f;
    p->sortingOrder = 2;
  }
}

GameObject* MakeMarker(const std::string& name, const MatchMarker& m) {
  GameObject* o = GameObject::Create(name);
  o->localPosition = {m.pos.x, m.pos.y, 0};
  o->localScale = {m.scale, m.scale, 1};
  return o;
}

GameManager::ObjRef* ContainerField(GameManager& gm, const std::string& key) {
  static const std::map<std::string, GameManager::ObjRef GameManager::*> fields = {
      {"dresses", &GameManager::dresses},     {"hair", &GameManager::hair},
      {"shoes", &GameManager::shoes},         {"bags", &GameManager::bags},
      {"eyeballs", &GameManager::eyeballs},   {"bracelets", &GameManager::bracelets},
      {"headbands", &GameManager::headbands}, {"necklaces", &GameManager::necklaces},
      {"blushes", &GameManager::blushes},     {"eyebrows", &GameManager::eyebrows},
      {"eyelashes", &GameManager::eyelashes}, {"lipsticks", &GameManager::lipsticks}};
  return &(gm.*fields.at(key));
}

// Face colliders where the catalog gives none (rig space).
const std::vector<ArtFaceCollider>& FaceColliders() {
  static const std::vector<ArtFaceCollider> fallback = {{"Lipstick", {-0.16f, 3.15f}, {0.34f, 0.18f}},
                                                        {"Eyebrows", {-0.17f, 3.78f}, {0.9f, 0.18f}},
                                                        {"Eyelashes", {-0.17f, 3.61f}, {0.9f, 0.2f}},
                                                        {"Blushes", {-0.17f, 3.31f}, {1.0f, 0.26f}}};
  const auto& fromArt = ArtCatalog::Get().faceColliders;
  return fromArt.empty() ? fallback : fromArt;
}

void AddBox(GameObject* o, const std::string& tag, Vec2 center, Vec2 size) {
  o->SetTag(tag);
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->offset = {center.x - o->localPosition.x, center.y - o->localPosition.y};
}
}  // namespace

// Why: a crown a little narrower than the winner's head, low enough over her hair for her name
// tag to stay below the result's header (pixels per unit of a picture made for the design
// screen; screen art has the catalog's screen scale times as many).
constexpr float kCrownPpu = 260;

CrownSpot WinnersCrown(const MatchSceneData& data) {
  const ArtCatalog& art = ArtCatalog::Get();
  auto top = [](const ArtPlacement& p) { return p.pos.y + (p.ppu > 0 ? p.size.y / p.ppu / 2 : 0); };
  float tallest = 4.6f;  // the rig's hair line when the catalog says nothing
  for (const ArtPlacement& layer : art.rigLayers) tallest = std::max(tallest, top(layer));
  for (const char* key : {"hair", "headbands"})
    for (const MatchItemData& item : data.Category(key).items)
      if (const ArtPlacement* p = art.Find(item.image)) tallest = std::max(tallest, top(*p));
  CrownSpot spot;
  const std::string crown = art.Path("result", "crown");
  if (const ArtPlacement* p = art.Find(crown); p && p->ppu > 0 && p->size.y > 0) spot.height = p->size.y / p->ppu;
  else if (!crown.empty()) spot.height = engine::Sprite::Load(crown, kCrownPpu * art.screenScale).WorldSize().y;
  spot.tallest = tallest;
  spot.bottom = data.winner.pos.y + tallest * data.winner.scale + 0.04f;
  return spot;
}

Vec3 CharacterRoot() {
  // Why: the makeup framing looks at (-0.17, 2.75); standing the rig so its face centre lands
  // there puts feet and hair top inside the dress-up framing (y from -5 to 5).
  const Vec2 face = ArtCatalog::Get().faceCentre;
  return {-0.17f - face.x, 2.75f - face.y, 0};
}

GameObject* BuildCamera(GameManager& gm) {
  GameObject* o = GameObject::Create("mainCamera");
  o->SetTag("MainCamera");
  o->localPosition = {0, 0, -10};
  o->AddComponent<engine::Camera>()->orthographicSize = 5;
  gm.mainCamera = o;
  return o;
}

void BuildStage(const MatchSceneData& data, GameManager& gm) {
  GameObject* stage = MakeWorldSprite(nullptr, "Stage", data.stage, -100, {0, 0}, 96);
  // Why: the stage is drawn for a figure at the origin; lowering it a little keeps the
  // runway under the lowered character's feet. The picture has 0.25 units to spare at the
  // top, so any more would uncover the clear colour above the sky.
  stage->localPosition = stage->localPosition + Vec3{0, -0.25f, 0};
  if (const ArtPlacement* close = ArtCatalog::Get().CloseUpOf(data.stage)) {
    GameObject* part = MakeWorldSprite(stage, "stageCloseUp", close->image, -99, close->pos, close->ppu);
    part->AddComponent<CloseUpBackdrop>();
  }
  GameObject* backdrop = GameObject::Create("completeBackground");
  GameObject* light = MakeWorldSprite(backdrop, "resultBackdrop", data.resultStage, -90, {0, 0}, 96);
  light->localPosition = stage->localPosition;
  if (auto* r = light->GetComponent<engine::SpriteRenderer>()) r->color = {0.86f, 0.8f, 0.95f, 1};
  backdrop->SetActive(false);
  gm.completeBackground = backdrop;
}

GameObject* BuildCharacter(const MatchSceneData& data, GameManager& gm) {
  const ArtCatalog& art = ArtCatalog::Get();
  GameObject* root = GameObject::Create("playerCharacter");
  root->localPosition = CharacterRoot();
  gm.playerCharacter = root;
  for (const ArtPlacement& layer : art.rigLayers)
    MakeWorldSprite(root, "rig", layer.image, layer.order, layer.pos, layer.ppu);
  // She blinks and breathes while she is dressed. Why the lids come before the categories:
  // they share the brows' order and must lie under them, over the eyes and lashes.
  auto* idle = root->AddComponent<IdleMotion>();
  idle->feetY = art.feetY;
  if (art.blinkLids) {
    const ArtPlacement& lids = *art.blinkLids;
    GameObject* shut = MakeWorldSprite(root, "eyelids", lids.image, lids.order, lids.pos, lids.ppu);
    shut->SetActive(false);
    idle->lids = shut;
  }

  for (const MatchCategoryData& category : data.categories) {
    const CategoryLook& look = LookOf(category.key);
    GameObject* container = GameObject::Create(category.key, root);
    *ContainerField(gm, category.key) = container;
    const int order = art.SortOrder(category.key, look.order);
    for (size_t i = 0; i < category.items.size(); ++i) {
      const MatchItemData& item = category.items[i];
      GameObject* o = MakeWorldSprite(container, item.name, item.image, order, look.anchor, look.ppu);
      if (const ArtPlacement* behind = art.BehindOf(item.image)) {
        // Under the body, shown and hidden with the item (a child of it), placed on the rig.
        GameObject* b = MakeWorldSprite(o, "behind", behind->image, art.SortOrder(category.key + "Behind", 5),
                                        behind->pos, behind->ppu);
        b->localPosition = b->localPosition - o->localPosition;
      }
      auto* choice = o->AddComponent<ChoiceScoreScript>();
      choice->score = item.score;
      choice->locked = item.locked;
      choice->price = item.price;
      if (category.key == "blushes") {
        // The blush tool raises the opacity of the sprite on the object it finds under the
        // cheeks, so every blush carries the cheek collider itself.
        for (const ArtFaceCollider& fc : FaceColliders())
          if (fc.tag == "Blushes") AddBox(o, fc.tag, fc.center, fc.size);
      }
      o->SetActive(static_cast<int>(i) == category.shown);
    }
    // Hats and headbands step back while the camera is close on the face for making up.
    if (category.key == "headbands") container->AddComponent<CloseUpFade>();
  }

  // The stand the character is presented on at the result (shown by the result screen).
  GameObject* stand = MakeWorldSprite(root, "playerStand", data.stand, 4, {0, art.feetY - 0.2f}, 100);
  stand->SetActive(false);

  GameObject* face = GameObject::Create("faceColliders", root);
  for (const ArtFaceCollider& fc : FaceColliders()) {
    if (fc.tag == "Blushes") continue;
    AddBox(GameObject::Create(fc.tag, face), fc.tag, fc.center, fc.size);
  }

  // Pick effects at the parts they celebrate (rig space).
  const engine::Color glitter{1, 0.92f, 0.98f, 1}, gold{1, 0.86f, 0.45f, 1};
  gm.dressParticles = MakeEffect(root, "dressParticles", {0, 0.7f, 0}, "sparkle", glitter, 30, 0.28f);
  gm.hairParticles = MakeEffect(root, "hairParticles", {-0.17f, 3.9f, 0}, "sparkle", glitter, 20, 0.22f);
  gm.shoesParticles = MakeEffect(root, "shoesParticles", {0, -2.8f, 0}, "glitter", gold, 16, 0.2f);
  gm.bagsParticles = MakeEffect(root, "bagsParticles", {1.0f, 0.1f, 0}, "glitter", gold, 16, 0.2f);
  gm.headbandsParticles = MakeEffect(root, "headbandsParticles", {-0.17f, 4.25f, 0}, "star", gold, 14, 0.2f);
  engine::ParticleSystem* bracelets = MakeEffect(root, "braceletsParticles", {0.98f, 0.58f, 0}, "glitter", gold, 14,
                                                 0.18f);
  gm.braceletsParticles = bracelets;
  // The first child: a lasting glint that only the shiniest bracelets keep.
  engine::ParticleSystem* glint = MakeEffect(bracelets->gameObject(), "braceletGlint", {}, "star", {1, 1, 0.8f, 1}, 4,
                                             0.14f);
  glint->loop = true;
  glint->playOnAwake = true;
  glint->gameObject()->SetActive(false);
  return root;
}

void BuildOpponents(const MatchSceneData& data, GameManager& gm) {
  const float feetY = ArtCatalog::Get().feetY;
  gm.playerCharacterFinalizeLocation = MakeMarker("playerCharacterFinalizeLocation", data.playerFinalize);
  gm.winnerLocation = MakeMarker("winnerLocation", data.winner);
  gm.playerLoserLocation = MakeMarker("playerLoserLocation", data.playerLoser);
  gm.oponentLoserLocation = MakeMarker("oponentLoserLocation", data.opponentLoser);

  GameObject* stand = MakeMarker("opponentStand", data.opponentStand);
  MakeWorldSprite(stand, "standBase", data.stand, 4, {0, feetY - 0.2f}, 100);
  for (size_t i = 0; i < data.opponents.size(); ++i) {
    GameObject* c = MakeWorldSprite(stand, "computerCharacter" + std::to_string(i), data.opponents[i], 35, {0, 0.7f},
                                    100);
    gm.computerCharacters.push_back(c);
  }
  stand->SetActive(false);

  const Vec2 s = data.opponentStand.pos;
  gm.oponentEntryParticles = MakeEffect(nullptr, "oponentEntryParticles", {s.x, s.y + 1.2f, 0}, "sparkle",
                                        {1, 0.9f, 1, 1}, 40, 0.3f);
  engine::ParticleSystem* count = MakeEffect(nullptr, "countParticles", {}, "glitter", {1, 0.9f, 0.5f, 1}, 12, 0.16f);
  // Why: behind the characters (above the stands), so the sparkle that leaves each counted item
  // for the score emerges from behind her instead of covering her face and look.
  count->sortingOrder = 6;
  const std::string star = ArtCatalog::Get().Path("fx", "star");
  // Why times the screen scale: screen art has that many more pixels than it was drawn with.
  const float screen = ArtCatalog::Get().screenScale;
  if (!star.empty()) MakeWorldSprite(count->gameObject(), "countStar", star, 7, {0, 0}, 220 * screen);
  count->gameObject()->SetActive(false);
  gm.countParticles = count;

  // The crown floats above the winner's hair, with a few sparkles that drift up from it and
  // fade, never reaching down to her.
  const CrownSpot crownSpot = WinnersCrown(data);
  engine::ParticleSystem* winner = MakeEffect(nullptr, "winnerParticles",
                                              {data.winner.pos.x, crownSpot.bottom + crownSpot.height / 2, 0},
                                              "sparkle", {1, 0.95f, 0.7f, 1}, 8, 0.16f);
  winner->loop = true;
  winner->playOnAwake = true;
  winner->speed = 0.35f;
  winner->gravity = 0.4f;  // upwards
  winner->sortingOrder = 151;
  const std::string crown = ArtCatalog::Get().Path("result", "crown");
  if (!crown.empty()) MakeWorldSprite(winner->gameObject(), "crown", crown, 150, {0, 0}, kCrownPpu * screen);
  MakeConfetti(winner->gameObject(), data.winner.pos.y);
  winner->gameObject()->SetActive(false);
  gm.winnerParticles = winner;
}

void BuildPainter(GameObject* character) {
  auto* scratch = GameObject::Create("Scratch")->AddComponent<Scratch>();
  GameObject* piece = GameObject::Create("scratchMask");
  auto* mask = piece->AddComponent<engine::SpriteMask>();
  std::optional<ArtTool> dab = ArtCatalog::Get().Tool("dab");
  // Why: a dab of about 0.16 world units is a lipstick stroke's width on the rig's face.
  const float ppu = 400;
  if (dab && dab->size.x > 0) mask->sprite = {dab->image, dab->size, ppu};
  else mask->sprite = engine::Sprite::Load("art/tools/brush_dab.png", ppu);
  piece->SetActive(false);
  scratch->mask = piece;
  GameObject* pieces = GameObject::Create("strokePieces", character);
  scratch->lipstickParent = GameObject::Create("lipstickPieces", pieces);
  scratch->eyebrowsParent = GameObject::Create("eyebrowsPieces", pieces);
  scratch->eyelashesParent = GameObject::Create("eyelashesPieces", pieces);
  scratch->blushesParent = GameObject::Create("blushesPieces", pieces);
  scratch->parentObject = pieces;
}

}  // namespace game::matchscene
