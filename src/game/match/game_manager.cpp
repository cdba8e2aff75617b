// Creation, start and set-up of a match, the per-frame step and the field listing.
#include "game/match/game_manager.h"
#include "game/match/game_manager_categories.h"

#include <cstdint>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/time.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/core/counters.h"
#include "game/core/player_name.h"
#include "game/core/pref_keys.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

// Carries a match from scene load into its per-frame step. Awake settles the level number and win
// score from stored preferences; Start then builds the item lists, enters dress-up mode and fills
// in names and avatars. From then on Update answers the back key and moves the camera and the
// characters. Set-up and the field listing both walk the category table through member pointers,
// so a category's differences live in that table rather than here.
engine::Ref<GameManager> GameManager::instance;

// Takes the first step whose bound is not exceeded: 5 earlier scenes fail the test for 3 and pass
// the one for 6, giving 45. A negative count gives 25, and 19 or more gives 70. Results must stay
// at or below 99, because DrawOpponentScore draws from the win score up to 99.
int GameManager::WinScoreForMatch(int matchScenesBefore) {
  const int n = matchScenesBefore;
  if (n <= 0) return 25;
  if (n <= 3) return 35;
  if (n <= 6) return 45;
  if (n <= 9) return 50;
  if (n <= 12) return 55;
  if (n <= 15) return 60;
  if (n <= 18) return 65;
  return 70;
}

void GameManager::Awake() {
  // Read once per scene; CountScore later builds the next stored level from this copy.
  levelNo = Preferences::GetInt(keys::kLevelNo);
  // Why: a slot left by an unloaded match scene reads empty, so each new scene takes it.
  if (!instance) instance = this;
  // Despite its key, this value is a running count of match scenes. It is read before the
  // increment, so a stored 0 gives this scene 25 and the next one 35.
  const int before = Preferences::GetInt(keys::kPlayingFirstTime);
  winScore = WinScoreForMatch(before);
  // Why: the counter only grows; a damaged store holding the largest int must not wrap.
  Preferences::SetInt(keys::kPlayingFirstTime, SaturatingIncrement(before));
  Preferences::Save();
}

void GameManager::Start() {
  beforeStartFunc();
  if (Preferences::GetInt(keys::kTipPanel) == 0) {
    if (GameObject* tip = TipPanel.Get()) tip->SetActive(true);
    Preferences::Save();
  }
  // Written on every start, so the tip panel opens only while the stored flag is still 0.
  Preferences::SetInt(keys::kTipPanel, 1);
  Preferences::Save();
  if (AdsInappManager* ads = AdsInappManager::instance.Get()) ads->ShowBanner();
}

namespace {

// How many font sizes fit across a label: names are clipped to one line, never wrapped.
float LabelEms(const engine::Text& label) {
  // A label 300 wide at font size 30 fits 10 ems. A size of zero or less would break the division,
  // so it falls back to the default width.
  return label.fontSize > 0 ? label.gameObject()->size.x / label.fontSize : kShownNameEms;
}

const engine::Sprite* AvatarAt(const std::vector<engine::Sprite>& avatars, int index) {
  // Null tells the caller to leave the image's present sprite alone.
  if (avatars.empty()) return nullptr;
  // Why: only offered avatar numbers are ever stored; a damaged store shows the first one.
  if (index < 0 || index >= static_cast<int>(avatars.size())) index = 0;
  // Points into the caller's vector, so use it before that vector changes.
  return &avatars[index];
}
}  // namespace

void GameManager::beforeStartFunc() {
  // Why: the guided first match (FirstTime 0) wires its own item buttons; the item lists of
  // the makeup tools are always made here.
  const bool makeButtons = Preferences::GetInt(keys::kFirstTime) != 0;
  // The listeners outlive this call, so they hold a Ref instead of a bare pointer; once the
  // controller is gone, a click does nothing.
  auto self = engine::Ref<GameManager>(this);
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryFields& f = Fields(Category(c));
    if (!f.buttonsParent) {
      // In the guided match, categories with buttons get no list here, and Pick ignores every
      // number while a list is empty.
      this->*f.items = InitializeData(this->*f.container);
    } else if (makeButtons) {
      PickListener listener = [self, pick = f.pick](int i) {
        if (GameManager* g = self.Get()) (g->*pick)(i);
      };
      // The last argument is areBracelets, which InitializeData inverts again: iconColours true
      // passes false, and the icons' colours are copied.
      this->*f.items = f.icons ? InitializeData(this->*f.container, this->*f.icons, this->*f.buttonsParent, listener,
                                                !f.iconColours)
                               : InitializeData(this->*f.container, this->*f.buttonsParent, listener);
    }
  }

  // Also sets the camera flags, without which CameraStep would have no framing to glide to.
  GotoDressup();

  if (engine::Text* t = playerName.Get()) t->text = ShownName(Preferences::GetString(keys::kPlayerName), LabelEms(*t));
  if (engine::Text* t = oponentName.Get())
    t->text = ShownName(Preferences::GetString(keys::kOpponentName), LabelEms(*t));

  // CompleteGame shows the player's tag again, and RevealOponent the opponent's after its
  // countdown.
  engine::SetActive(playerTag, false);
  engine::SetActive(oponentTag, false);

  if (engine::Image* img = playerAvatar.Get())
    if (auto* s = AvatarAt(avatars, Preferences::GetInt(keys::kPlayerAvatar))) img->sprite = *s;
  if (engine::Image* img = oponentAvatar.Get())
    if (auto* s = AvatarAt(avatars, Preferences::GetInt(keys::kOpponentAvatar))) img->sprite = *s;
}

void GameManager::Update() {
  // Runs first so that a mode change by the back key steers this frame's camera glide.
  if (engine::Input::GetBackKeyDown()) BackButton();
  CameraStep(engine::Time::deltaTime);
  // Follows the camera step because the count effect's target is worked out from the camera's
  // current view.
  ResultMotionStep(engine::Time::deltaTime);
}

void GameManager::Reflect(engine::FieldVisitor& v) {
  v.Int("winScore", winScore);
  v.Int("totalScore", totalScore);
  v.Int("levelNo", levelNo);
  v.Float("lerpTime", lerpTime);
  v.Float("lockedItemColor.r", lockedItemColor.r);
  v.Float("lockedItemColor.g", lockedItemColor.g);
  v.Float("lockedItemColor.b", lockedItemColor.b);
  v.Float("lockedItemColor.a", lockedItemColor.a);
  v.Bool("makeUpCamera", makeUpCamera);
  v.Bool("dressupCamera", dressupCamera);
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryFields& f = Fields(Category(c));
    v.Bool(f.changedName, this->*f.changed);
    v.Reference("container", this->*f.container);
    v.References("items", this->*f.items);
    v.Reference("navigation", this->*f.content);
    // Not every category has these three members, and a null member pointer must not be applied to
    // the object.
    if (f.buttonsParent) v.Reference("buttons", this->*f.buttonsParent);
    if (f.icons) v.Reference("buttons", this->*f.icons);
    if (f.effect) v.Reference("particles", this->*f.effect);
  }
  v.Bool("finalizeCharacter", finalizeCharacter);
  v.Bool("win", win);
  v.Bool("countScore", countScore);
  v.Bool("opponentRequestRematch", opponentRequestRematch);
  v.Bool("gameCompleted", gameCompleted);

  v.Reference("playerName", playerName);
  v.Reference("oponentName", oponentName);
  v.Reference("playerAvatar", playerAvatar);
  v.Reference("oponentAvatar", oponentAvatar);
  v.Reference("playerTag", playerTag);
  v.Reference("oponentTag", oponentTag);
  v.Reference("TipPanel", TipPanel);
  v.References("items", computerCharacters);
  v.Reference("buttonTemplate", buttonTemplate);
  // Many fields share one label here, so the label alone does not identify a field.
  for (auto* r : {&dressupPanel, &makeupPanel, &dressupCategories, &makeupCategories, &gotoMakeupButton,
                  &gotoDressupButton, &exitPanel, &mainCamera})
    v.Reference("navigation", *r);
  for (auto* r : {&countParticles, &oponentEntryParticles, &winnerParticles}) v.Reference("particles", *r);
  for (auto* r : {&finalizePanel, &completePanel, &completeBackground, &waitPanel, &playerCharacter,
                  &playerCharacterFinalizeLocation, &winnerLocation, &playerLoserLocation, &oponentLoserLocation,
                  &playerDialogue, &opponentDialogue, &rematchWaitPanel, &completeButtonsContainer, &loadingPanel,
                  &mainControlsPanel, &capturedImageHolder, &capturingPanel, &captureButton})
    v.Reference("result", *r);
  v.Reference("scoreText", scoreText);
  v.Reference("oponentScoreText", oponentScoreText);
  v.Reference("rematchButton", rematchButton);
}

}  // namespace game
