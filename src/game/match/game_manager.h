#pragma once
// The match controller: exactly one per match scene, reached by everything else through
// GameManager::instance. It owns the whole match: set-up, the item lists and item buttons,
// dress-up and makeup picking with the camera glide, the result sequence with the simulated
// opponent, rematch and leaving, and the screenshot flow.
//
// Sections of the implementation:
//   game_manager.cpp              creation, start, set-up, the per-frame step, Reflect
//   game_manager_categories.cpp   the table of item categories (which fields hold each one)
//   game_manager_catalogue.cpp    item lists and item buttons (InitializeData), the wallet
//   game_manager_picking.cpp      mode switch, camera glide, content navigation, back, picks
//   game_manager_scoring.cpp      CompleteGame, reveal, count, result, result motions
//   game_manager_rematch.cpp      rematch, restart, return to the menu
//   game_manager_screenshots.cpp  capture, viewer, delete, save, share
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/render/effects.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  using ObjRef = engine::Ref<engine::GameObject>;
  using ItemList = std::vector<ObjRef>;
  using PickListener = std::function<void(int)>;
  // The twelve item categories. Each one's fields below carry the names scenes and dumps use;
  // one table (game_manager_categories.cpp) says which fields belong to which category, and
  // every operation on all categories walks it.
  // Dresses to Necklaces have item buttons; Blushes to Lipsticks are picked by makeup tools.
  enum class Category {
    Dresses,
    Hair,
    Shoes,
    Bags,
    Eyeballs,
    Bracelets,
    Headbands,
    Necklaces,
    Blushes,
    Eyelashes,
    Eyebrows,
    Lipsticks,
  };
  static constexpr int kCategoryCount = static_cast<int>(Category::Lipsticks) + 1;

  // The live match controller; empty (reads null) once its scene is unloaded.
  static engine::Ref<GameManager> instance;

  // ---- set-up: names, avatars, tags, tip, win score
  engine::Ref<engine::Text> playerName, oponentName;
  engine::Ref<engine::Image> playerAvatar, oponentAvatar;
  std::vector<engine::Sprite> avatars;  // indexed by the stored avatar numbers
  ObjRef playerTag, oponentTag, TipPanel;
  int winScore = 0;

  // ---- item catalogue
  ObjRef dresses, hair, shoes, bags, blushes, eyeballs, eyelashes, eyebrows, bracelets, headbands, lipsticks, necklaces;
  ItemList dressesArray, hairArray, shoesArray, bagsArray, blushesArray, eyeballsArray, eyelashesArray, eyebrowsArray,
      braceletsArray, headbandsArray, lipsticksArray, necklacesArray;
  ObjRef buttonTemplate;
  ObjRef dressesButtonsParent, hairButtonsParent, shoesButtonsParent, bagsButtonsParent, necklacesButtonsParent,
      headbandsButtonsParent, braceletsButtonsParent, eyeballsButtonsParent;
  ObjRef eyeballCustomButtonIcons, braceletsCustomButtonIcons;
  // Tint of a locked item's button background: the lilac 227, 146, 255 (0..255) at alpha 1.
  engine::Color lockedItemColor = engine::Color::FromBytes(227, 146, 255);

  // ---- navigation and picking
  ObjRef dressupPanel, makeupPanel, dressupCategories, makeupCategories, gotoMakeupButton, gotoDressupButton;
  ObjRef dressesContent, hairContent, shoesContent, braceletsContent, headbandsContent, necklacesContent, bagsContent,
      blushesContent, eyeballsContent, eyelashesContent, eyebrowsContent, lipsticksContent;
  ObjRef exitPanel;
  ObjRef mainCamera;      // carries the orthographic main camera
  float lerpTime = 1.5f;  // glide speed of the camera and the result motions, per second
  engine::Ref<engine::ParticleSystem> shoesParticles, dressParticles, headbandsParticles, bagsParticles,
      braceletsParticles, hairParticles;

  // ---- scoring and result
  ObjRef finalizePanel, completePanel, completeBackground, waitPanel;
  engine::Ref<engine::Text> scoreText, oponentScoreText;
  ItemList computerCharacters;  // all under one stand (the parent of the first entry)
  ObjRef playerCharacter, playerCharacterFinalizeLocation, winnerLocation, playerLoserLocation, oponentLoserLocation;
  engine::Ref<engine::ParticleSystem> countParticles, oponentEntryParticles, winnerParticles;
  int totalScore = 0;

  // ---- rematch and leaving
  engine::Ref<engine::Button> rematchButton;
  ObjRef playerDialogue, opponentDialogue, rematchWaitPanel, completeButtonsContainer, loadingPanel;

  // ---- screenshots (game_manager_screenshots.cpp)
  ObjRef mainControlsPanel, capturedImageHolder, capturingPanel, captureButton;

  // ---- lifecycle
  void Awake() override;   // creation: level counter, the slot, the win-score ladder
  void Start() override;   // set-up, the one-time tip, the banner request
  void Update() override;  // back key, camera glide, then the result motions
  void Reflect(engine::FieldVisitor& v) override;

  // The win score of the match scene created after `matchScenesBefore` earlier ones.
  static int WinScoreForMatch(int matchScenesBefore);
  // Set-up proper: item lists and buttons, dress-up mode, names, tags, avatars.
  void beforeStartFunc();

  // ---- catalogue (game_manager_catalogue.cpp); each returns the new item list
  // One button per child of `parent`, copied from buttonTemplate into `buttonsParent`.
  ItemList InitializeData(ObjRef parent, ObjRef buttonsParent, PickListener buttonListener);
  // As above with the button pictures from an icon set (and its colours unless bracelets).
  ItemList InitializeData(ObjRef parent, ObjRef customeIconsParent, ObjRef buttonsParent, PickListener buttonListener,
                          bool areBracelets);
  // The list of `parent`'s children, no buttons.
  ItemList InitializeData(ObjRef parent);
  // The text form of a scene object used in unlock keys: stable, name-based.
  static std::string ObjectText(const engine::GameObject* obj);
  // Spends `amount` coins; false (with the refusal popup) when the balance is too small.
  bool DeductMoney(int amount);

  // ---- navigation (game_manager_picking.cpp)
  void GotoDressup();
  void GotoMakeup();
  void DressupCamera();  // camera flags only
  void MakeupCamera();   // camera flags only
  void HideAllContent();
  void GotoContent(engine::GameObject* content);     // a category button: opens its panel
  void GotoCatogries(engine::GameObject* category);  // shows a category list
  // The back control and the back key: the first rule that applies (the exit question is
  // answered only by its own buttons).
  void BackButton();

  // ---- picking: show the category's item number `item`, play its sound and effect, mark it
  // changed; a number outside the category's list changes nothing
  void Pick(Category category, int item);
  void PickDress(int item) { Pick(Category::Dresses, item); }
  void PickHair(int item) { Pick(Category::Hair, item); }
  void PickShoes(int item) { Pick(Category::Shoes, item); }
  void PickBags(int item) { Pick(Category::Bags, item); }  // the effect moves to the bag
  void PickEyeballs(int item) { Pick(Category::Eyeballs, item); }
  void PickBracelets(int item) { Pick(Category::Bracelets, item); }  // some glint
  void PickHeadbands(int item) { Pick(Category::Headbands, item); }
  void PickNecklaces(int item) { Pick(Category::Necklaces, item); }
  void PickBlushes(int item) { Pick(Category::Blushes, item); }  // starts fully transparent
  void PickBrows(int item) { Pick(Category::Eyebrows, item); }
  void PickEyelashes(int item) { Pick(Category::Eyelashes, item); }
  void PickLipsticks(int item) { Pick(Category::Lipsticks, item); }

  // ---- scoring (game_manager_scoring.cpp)
  // The finish control: result screen, countdown, reveal, count. Once per match; a later
  // call (the control is back after a saved screenshot) only shows the result screen again.
  void CompleteGame();
  engine::Routine RevealOponent();
  engine::Routine CountScore();
  // Adds the scores of the shown items of `container` (a category container).
  void StartCountingScore(engine::GameObject* container);
  // The opponent's final score for a player's total (draws two numbers, as the count does).
  static int DrawOpponentScore(int totalScore, int winScore);
  // The coins a finished match pays: 500 for a win, 250 for a loss.
  static int CoinsFor(bool playerWon) { return playerWon ? 500 : 250; }

  // ---- rematch and leaving (game_manager_rematch.cpp)
  void CheckOpponentRematch();  // the opponent may ask for a rematch
  void Rematch();               // the player asks
  void RestartGame();           // reloads the active scene now
  void GotoMainMenu();          // loading overlay, interstitial, then "Menu"

  // ---- screenshots (game_manager_screenshots.cpp)
  void CaptureScreenshot();
  void ShowCapturedImage();
  void DeleteScreenshot();
  void SaveScreenshot();
  void ShareScreenshot();

  // Read-only views for the scene's widgets and for tools.
  bool MatchCompleted() const { return gameCompleted; }
  bool ResultKnown() const { return win; }
  bool PlayerWon() const { return win && totalScore >= winScore; }
  // The category has been picked in during this match (its changed flag).
  bool Picked(Category category) const;
  // What the player's count has added so far, category by category in counting order: the
  // category container's name ("dresses") and the points its shown items added.
  struct CountedCategory {
    std::string category;
    int points = 0;
  };
  const std::vector<CountedCategory>& Counted() const { return counted; }

 private:
  struct CategoryFields;
  static const CategoryFields& Fields(Category category);
  void ShowItem(const ItemList& list, int item);
  void AdjustPicked(Category category, int item);
  void ShowMode(bool makeup);
  void SetCameraMode(bool makeup);
  void CameraStep(float dt);
  void ResultMotionStep(float dt);
  engine::Routine CheckOpponentRematchRequest();
  engine::Routine RematchSequence();
  engine::Routine RematchCountdown(std::string prefix, bool tick);
  engine::Routine LoadSceneMenu();
  engine::Routine CaptureScr();

  int levelNo = 0;
  bool makeUpCamera = false, dressupCamera = false;
  bool dressChanged = false, hairChanged = false, shoesChanged = false, bagsChanged = false, blushesChanged = false,
       eyelashesChanged = false, eyebrowsChanged = false, headbandsChanged = false, lipsticksChanged = false,
       necklacesChanged = false, braceletsChanged = false, eyeballsChanged = false;
  bool finalizeCharacter = false, countScore = false;
  // The result is known: both scores have been counted, whichever side won (PlayerWon() says
  // which). The name is the game's own.
  bool win = false;
  bool opponentRequestRematch = false;
  std::vector<CountedCategory> counted;
  // Why: a second CompleteGame (the finalize panel comes back after a saved screenshot)
  // would count on top of the old total and pay the coins twice.
  bool gameCompleted = false;
};

}  // namespace game
