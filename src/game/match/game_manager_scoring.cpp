// The result sequence: completion, the opponent's countdown and reveal, the player's count
// category by category, the opponent's count, coins, and the motions of the characters.
#include <climits>
#include <string>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/counters.h"
#include "game/core/pref_keys.h"
#include "game/match/choice_score_script.h"
#include "game/match/game_manager.h"

namespace game {
using engine::GameObject;
using engine::Preferences;
using engine::WaitForSeconds;

namespace {
void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* p = effect.Get()) p->Play();
}
// The countdown label of a panel: the text on its first child (or below it).
engine::Text* LabelOfFirstChild(const GameManager::ObjRef& panel) {
  GameObject* p = panel.Get();
  if (!p || p->childCount() == 0) return nullptr;
  return p->GetChild(0)->GetComponentInChildren<engine::Text>(true);
}
int SaturatingAdd(int a, int b) {
  if (b > 0 && a > INT_MAX - b) return INT_MAX;
  return a + b;
}
// The stand that holds the opponent characters: the parent of the first entry.
GameObject* StandOf(const GameManager::ItemList& characters) {
  GameObject* first = characters.empty() ? nullptr : characters.front().Get();
  return first ? first->parent() : nullptr;
}

// The result screen again after the screenshot viewer: no second reveal, count or payment.
// The result controls come back once the result is known, unless a rematch countdown has
// taken their place.
void ReturnToResultScreen(GameManager& gm) {
  engine::SetActive(gm.finalizePanel, false);
  engine::SetActive(gm.capturedImageHolder, false);
  engine::SetActive(gm.completePanel, true);
  GameObject* countdown = gm.rematchWaitPanel.Get();
  if (gm.ResultKnown() && !(countdown && countdown->activeSelf())) engine::SetActive(gm.completeButtonsContainer, true);
}
}  // namespace

void GameManager::CompleteGame() {
  if (gameCompleted) {
    // A match completes once (see gameCompleted). The finish control comes back only after a
    // saved screenshot; pressing it again leads back to the result screen, or the player
    // would be left with nothing but that control.
    ReturnToResultScreen(*this);
    return;
  }
  gameCompleted = true;
  finalizeCharacter = true;
  engine::SetActive(completeBackground, true);
  engine::SetActive(dressupPanel, false);
  engine::SetActive(makeupPanel, false);
  engine::SetActive(finalizePanel, false);
  engine::SetActive(completePanel, true);
  StartCoroutine(RevealOponent());
  engine::SetActive(playerTag, true);
}

engine::Routine GameManager::RevealOponent() {
  engine::SetActive(waitPanel, true);
  for (int i = 4; i >= 0; --i) {
    if (engine::Text* label = LabelOfFirstChild(waitPanel)) label->text = "00:0" + std::to_string(i);
    AudioManager::PlayTimeCounterSound();
    co_await WaitForSeconds(1);
  }
  engine::SetActive(oponentTag, true);
  engine::SetActive(waitPanel, false);
  for (const ObjRef& c : computerCharacters) engine::SetActive(c, false);
  if (!computerCharacters.empty()) {
    const int last = static_cast<int>(computerCharacters.size()) - 1;
    engine::SetActive(computerCharacters[engine::Random::RangeInclusive(0, last)], true);
    if (GameObject* stand = StandOf(computerCharacters)) stand->SetActive(true);
  }
  PlayEffect(oponentEntryParticles);
  AudioManager::PlayPositiveSound();
  StartCoroutine(CountScore());
}

void GameManager::StartCountingScore(GameObject* container) {
  if (!container) return;
  for (int i = 0; i < container->childCount(); ++i) {
    GameObject* item = container->GetChild(i);
    if (!item->activeSelf()) continue;
    if (const auto* choice = item->GetComponent<ChoiceScoreScript>())
      totalScore = SaturatingAdd(totalScore, choice->score);
    AudioManager::PlayGlitterSound();
    if (engine::ParticleSystem* p = countParticles.Get()) {
      p->gameObject()->SetPosition(item->position());
      p->gameObject()->SetActive(true);
      p->Play();
    }
    countScore = true;
  }
}

int GameManager::DrawOpponentScore(int total, int winScoreOfMatch) {
  // Why: the first number is drawn after a win too, so a seeded match replays exactly.
  const int failRandomNumber = engine::Random::RangeInclusive(winScoreOfMatch, 99);
  if (total < winScoreOfMatch) return failRandomNumber;
  return engine::Random::RangeInclusive(total - 10, total - 2);
}

engine::Routine GameManager::CountScore() {
  // The player's count: categories in a fixed order; a null flag means always counted.
  struct Step {
    ObjRef GameManager::*container;
    bool GameManager::*changed;
  };
  static constexpr Step kOrder[] = {
      {&GameManager::eyebrows, nullptr},
      {&GameManager::shoes, &GameManager::shoesChanged},
      {&GameManager::eyelashes, &GameManager::eyelashesChanged},
      {&GameManager::eyeballs, nullptr},
      {&GameManager::dresses, nullptr},
      {&GameManager::hair, nullptr},
      {&GameManager::necklaces, &GameManager::necklacesChanged},
      {&GameManager::bracelets, &GameManager::braceletsChanged},
      {&GameManager::blushes, &GameManager::blushesChanged},
      {&GameManager::headbands, &GameManager::headbandsChanged},
      {&GameManager::bags, &GameManager::bagsChanged},
      {&GameManager::lipsticks, &GameManager::lipsticksChanged},
  };
  for (const Step& step : kOrder) {
    if (step.changed && !(this->*step.changed)) continue;
    GameObject* container = (this->*step.container).Get();
    const int before = totalScore;
    StartCountingScore(container);
    if (container) counted.push_back({container->name(), totalScore - before});
    co_await WaitForSeconds(1);
    if (engine::Text* t = scoreText.Get()) t->text = std::to_string(totalScore);
  }

  // The result.
  Preferences::SetInt(keys::kFirstTime, 1);
  if (engine::ParticleSystem* p = countParticles.Get()) p->gameObject()->SetActive(false);
  const int opponentFinal = DrawOpponentScore(totalScore, winScore);
  for (int n = 0; n <= opponentFinal; ++n) {
    if (engine::Text* t = oponentScoreText.Get()) t->text = std::to_string(n);
    AudioManager::PlayTimeCounterSound();
    co_await WaitForSeconds(0.05f);
  }
  win = true;
  const bool playerWon = totalScore >= winScore;
  if (playerWon) AudioManager::PlayVictorSound();
  else AudioManager::PlayFailSound();
  Preferences::SetInt(keys::kTotalCash, SaturatingAdd(Preferences::GetInt(keys::kTotalCash), CoinsFor(playerWon)));
  if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->ShowInterstitial();
  Preferences::SetInt(keys::kLevelNo, Preferences::GetInt(keys::kLevelNo) < 50 ? SaturatingIncrement(levelNo) : 0);
  co_await WaitForSeconds(2);
  if (engine::ParticleSystem* p = winnerParticles.Get()) p->gameObject()->SetActive(true);
}

void GameManager::ResultMotionStep(float dt) {
  const float t = engine::Clamp01(lerpTime * dt);
  auto glide = [t](GameObject* obj, const ObjRef& marker) {
    GameObject* m = marker.Get();
    if (!obj || !m) return;
    const engine::Vec3 p = obj->position();
    obj->SetPosition(p + (m->position() - p) * t);
    obj->localScale = obj->localScale + (m->localScale - obj->localScale) * t;
  };
  GameObject* player = playerCharacter.Get();
  if (finalizeCharacter) {
    glide(player, playerCharacterFinalizeLocation);
    GameObject* marker = playerCharacterFinalizeLocation.Get();
    if (!player || !marker || engine::Vec3::Distance(player->position(), marker->position()) < 0.01f)
      finalizeCharacter = false;
  }
  if (win) {
    GameObject* stand = StandOf(computerCharacters);
    if (totalScore >= winScore) {
      glide(player, winnerLocation);
      glide(stand, oponentLoserLocation);
    } else {
      glide(stand, winnerLocation);
      glide(player, playerLoserLocation);
    }
  }
  if (countScore) {
    engine::ParticleSystem* p = countParticles.Get();
    engine::Text* label = scoreText.Get();
    GameObject* camObj = mainCamera.Get();
    engine::Camera* cam = camObj ? camObj->GetComponent<engine::Camera>() : engine::Camera::main();
    if (p && label && cam) {
      const engine::Vec3 screen = label->gameObject()->position();
      engine::Vec3 target = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
      target.z += 10;
      GameObject* o = p->gameObject();
      // Why: a fixed 0.1 units per frame, whatever the frame time.
      o->SetPosition(engine::Vec3::MoveTowards(o->position(), target, 0.1f));
    }
  }
}

}  // namespace game
