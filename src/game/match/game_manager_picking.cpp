// Dress-up and makeup modes, the camera glide between their framings, content navigation,
// the back button and the twelve picking operations.
#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_manager_categories.h"

namespace game {
using engine::GameObject;

namespace {
bool Visible(const GameManager::ObjRef& obj) {
  GameObject* o = obj.Get();
  return o && o->activeInHierarchy();
}
void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* p = effect.Get()) p->Play();
}

// Framings of the two modes: position and orthographic size.
constexpr engine::Vec3 kMakeupFraming{-0.17f, 2.75f, -10};
constexpr float kMakeupSize = 2;
constexpr engine::Vec3 kDressupFraming{0, 0, -10};
constexpr float kDressupSize = 5;
}  // namespace

// ---- modes ------------------------------------------------------------------------------

void GameManager::GotoDressup() { ShowMode(false); }
void GameManager::GotoMakeup() { ShowMode(true); }
void GameManager::DressupCamera() { SetCameraMode(false); }
void GameManager::MakeupCamera() { SetCameraMode(true); }

void GameManager::SetCameraMode(bool makeup) {
  makeUpCamera = makeup;
  dressupCamera = !makeup;
}

// The mode's list of categories and the button to the other mode come up; the other
// mode's list and the button to this one go.
void GameManager::ShowMode(bool makeup) {
  SetCameraMode(makeup);
  HideAllContent();
  engine::SetActive(makeup ? dressupCategories : makeupCategories, false);
  engine::SetActive(makeup ? makeupCategories : dressupCategories, true);
  engine::SetActive(makeup ? gotoDressupButton : gotoMakeupButton, true);
  engine::SetActive(makeup ? gotoMakeupButton : gotoDressupButton, false);
}

void GameManager::CameraStep(float dt) {
  engine::Vec3 target;
  float size;
  if (makeUpCamera) {
    target = kMakeupFraming;
    size = kMakeupSize;
  } else if (dressupCamera) {
    target = kDressupFraming;
    size = kDressupSize;
  } else {
    return;
  }
  GameObject* camObj = mainCamera.Get();
  if (!camObj) return;
  const float t = engine::Clamp01(lerpTime * dt);
  const engine::Vec3 pos = camObj->position();
  engine::Vec3 next = pos + (target - pos) * t;
  auto* cam = camObj->GetComponent<engine::Camera>();
  float nextSize = cam ? cam->orthographicSize + (size - cam->orthographicSize) * t : size;
  // Why: the ease only ever approaches its framing; once no point of the screen is half a
  // pixel from where it ends up, the camera is put there, so a still screen stops changing.
  const float halfHeight = engine::kScreenHeight / 2.f;
  const float ppu = nextSize > 0 ? halfHeight / nextSize : 0;
  const float away = (std::fabs(target.x - next.x) + std::fabs(target.y - next.y)) * ppu +
                     halfHeight * std::fabs(size - nextSize) / std::max(nextSize, 1e-3f);
  if (away < 0.5f) {
    next = {target.x, target.y, next.z};
    nextSize = size;
  }
  camObj->SetPosition(next);
  if (cam) cam->orthographicSize = nextSize;
}

// ---- content navigation -----------------------------------------------------------------

void GameManager::HideAllContent() {
  for (int c = 0; c < kCategoryCount; ++c) engine::SetActive(this->*Fields(Category(c)).content, false);
}

void GameManager::GotoContent(GameObject* content) {
  AudioManager::PlayButtonSound();
  HideAllContent();
  if (content) content->SetActive(true);
}

void GameManager::GotoCatogries(GameObject* category) {
  AudioManager::PlayButtonSound();
  HideAllContent();
  if (category) category->SetActive(true);
}

void GameManager::BackButton() {
  // Why: the first rule reads the list's own flag, so the exit question comes even when a
  // makeup content panel is open over the shown list; the other rules read visibility.
  GameObject* makeupList = makeupCategories.Get();
  if (makeupList && makeupList->activeSelf()) {
    engine::SetActive(exitPanel, true);
    return;
  }
  // An open content panel goes back to its mode's list of categories, makeup panels first.
  for (bool makeup : {true, false}) {
    for (int c = 0; c < kCategoryCount; ++c) {
      const CategoryFields& f = Fields(Category(c));
      if (f.makeup != makeup || !Visible(this->*f.content)) continue;
      if (makeup) GotoMakeup();
      else GotoDressup();
      return;
    }
  }
  if (Visible(dressupCategories)) GotoMakeup();
}

// ---- picking ----------------------------------------------------------------------------

void GameManager::ShowItem(const ItemList& list, int item) {
  for (const ObjRef& entry : list) engine::SetActive(entry, false);
  engine::SetActive(list[item], true);
}

namespace {
// Why: buttons and tools pass their own item index, but a scene file may hold fewer items
// than a tool expects; an index outside the list leaves the character as it is.
bool Valid(const GameManager::ItemList& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); }
}  // namespace

void GameManager::Pick(Category category, int item) {
  const CategoryFields& f = Fields(category);
  const ItemList& list = this->*f.items;
  if (!Valid(list, item)) return;
  if (f.buttonSound) AudioManager::PlayButtonSound();
  else AudioManager::PlayTimeCounterSound();
  ShowItem(list, item);
  AdjustPicked(category, item);
  this->*f.changed = true;
  if (f.effect) PlayEffect(this->*f.effect);
}

void GameManager::AdjustPicked(Category category, int item) {
  switch (category) {
    case Category::Bags:
      if (engine::ParticleSystem* p = bagsParticles.Get())
        if (GameObject* bag = bagsArray[item].Get()) p->gameObject()->SetPosition(bag->position());
      break;
    case Category::Bracelets:
      if (engine::ParticleSystem* p = braceletsParticles.Get()) {
        GameObject* effect = p->gameObject();
        static constexpr int kGlinting[] = {0, 1, 3, 6, 7, 15};
        const bool glint = std::find(std::begin(kGlinting), std::end(kGlinting), item) != std::end(kGlinting);
        if (effect->childCount() > 0) effect->GetChild(0)->SetActive(glint);
      }
      break;
    case Category::Blushes:
      if (GameObject* blush = blushesArray[item].Get())
        if (auto* r = blush->GetComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, 0};
      break;
    default: break;
  }
}

bool GameManager::Picked(Category category) const { return this->*Fields(category).changed; }

}  // namespace game
