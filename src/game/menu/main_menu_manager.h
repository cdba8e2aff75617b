#pragma once
// The controller of "Menu" and "TutorialMenu": the player's profile and its badge, the logo
// lights, the coin label, the back key with its exit panel, the settings, gallery and store
// panels, the small button actions, and the timed matchmaking show that hands the opponent
// and the theme to the match scene through the preference store.
//
// Start of the scene: take over Instance, GetUserInfo, LogoLights, Debug, AddCash(0), banner.
// Bodies: profile and start in main_menu_manager.cpp, matchmaking in main_menu_matchmaking.cpp,
// button actions in main_menu_actions.cpp.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"

namespace game {

class MainMenuManager : public engine::Component {
  ENGINE_COMPONENT(MainMenuManager)
 public:
  // Theme forced for a matchmaking (values fixed).
  enum class ManualScene { None = 0, Indian = 1, Party = 2, Beach = 3, City = 4 };
  // Argument of SelectMode (values fixed).
  enum class DressingMode { Indian = 0, Casual = 1, Beach = 2, Party = 3 };

  // The live menu controller; empty while no menu scene is open.
  static engine::Ref<MainMenuManager> Instance;

  // --- profile ---
  engine::Ref<engine::GameObject> loginPanel;
  engine::Ref<engine::InputField> playerName;                     // the name being entered
  std::vector<engine::Ref<engine::GameObject>> avatarSelections;  // marker per avatar; parent has the picture
  engine::Ref<engine::Image> loggedAvatar;                        // badge avatar; its parent is the badge
  engine::Ref<engine::Text> loggedName;                           // badge name
  std::string namesText;                                          // the names list, one per line

  // --- panels and actions ---
  engine::Ref<engine::GameObject> mainmenuPanel;
  engine::Ref<engine::GameObject> exitPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> galleryPanel;
  engine::Ref<engine::GameObject> logoLightsOne;
  engine::Ref<engine::GameObject> logoLightsTwo;
  float lightSpeed = 0.5f;  // seconds between two logo-light changes

  // --- coins ---
  int giveMoney = 0;                     // 1 or more: development balance set at every menu start
  engine::Ref<engine::Text> cashHolder;  // the coin label

  // --- matchmaking ---
  ManualScene selectScene = ManualScene::None;
  engine::Ref<engine::GameObject> selectmodePanel;
  engine::Ref<engine::GameObject> matchMakingPanel;
  engine::Ref<engine::GameObject> versusPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  std::vector<engine::Ref<engine::GameObject>> opponentSelections;  // roulette markers
  engine::Ref<engine::Text> playernameMatchMaking;
  engine::Ref<engine::Text> opponentNameMatchMaking;
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Image> playerAvatar;
  engine::Ref<engine::GameObject> modeSelectionAnimation;
  engine::Ref<engine::GameObject> selectedModeMatchMaking;      // image + tween of the chosen theme
  std::vector<engine::Ref<engine::GameObject>> modeSelections;  // theme pictures, City Indian Beach Party
  std::vector<engine::Ref<engine::GameObject>> modeTexts;       // theme captions, same order
  engine::Ref<engine::Text> opponentNameVersusPanel;
  engine::Ref<engine::Text> playerNameVersusPanel;
  engine::Ref<engine::Image> opponentAvatarVersusPanel;
  engine::Ref<engine::Image> playerAvatarVersusPanel;
  // On the versus panel: tells a first-time player that the first battle is a Party, whatever
  // theme was picked or drawn (shown only while "FirstTime" is 0).
  engine::Ref<engine::GameObject> firstBattleNote;

  // --- lifecycle ---
  void Start() override;   // the menu start, in the order above
  void Update() override;  // the back key toggles exitPanel
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // --- profile ---
  // The badge for a saved profile, otherwise the login panel with a suggested name.
  void GetUserInfo();
  // Avatar button: click sound, stores "PlayerAvatar", lights only that avatar's marker.
  void SelectAvatar(int avatar);
  // Confirm button: refuses a name without an ASCII letter, else stores it and greets.
  void SavePlayerInfo();
  // A random line of namesText (never the last one); kFallbackName when the list gives nothing.
  std::string GetRandomName();

  // --- coins ---
  // Adds to "TotalCash", saves at once, shows the balance on the live menu's coin label.
  // Static so that a reward granted while no menu is open still lands.
  static void AddCash(int amount);
  // With giveMoney >= 1, replaces the balance by it.
  void Debug();

  // --- matchmaking ---
  void PlayBtn();                   // opens the theme choice
  void HideSelectMode();            // closes the theme choice again
  void ModeisSelected(int indexs);  // theme card 0..3 (City, Indian, Beach, Party): matchmaking
  void StartMatchMaking();          // matchmaking with the current selectScene
  engine::Routine MatchMakingAnimation();
  engine::Routine NextScene();
  void LoadGameplay();  // versus panel and match without the roulette
  void ModeSelect(const std::string& mode);
  void SelectMode(DressingMode dm);
  engine::Routine LoadScene(std::string scene);
  // Whether a matchmaking show or a scene load is under way (further starts are ignored).
  bool Busy() const { return showRunning || loadRunning; }

  // --- panels and actions ---
  engine::Routine LogoLights();
  void ExitPanelFalse();
  void ExitGame();
  void SettingTrue();
  void SettingFalse();
  void GotoGallery();
  void OpenStore();
  void PopupSound();
  void ShowExitPanel();  // the exit button: PopupSound, then shows exitPanel
  void ButtonClick();
  void TimeCountSound();
  void PositiveSound();
  void PrivacyPolicy();
  void RateUs();
  void ShowInterstitial();
  void Coins500kByAd();
  void ApplyMusic();

 private:
  void ShowBadge(const std::string& name, int avatar);
  engine::Sprite AvatarSprite(int avatar) const;
  bool BeginShow();
  // The steps of MatchMakingAnimation that wait for nothing.
  void ShowPlayerForMatchMaking();
  void RevealOpponent(int litMarker);
  int SettleTheme();  // the theme drawn or chosen: its mode number
  void ShowThemeCard(int mode);

  bool showRunning = false;
  bool loadRunning = false;
  bool namesFallbackLogged = false;
};

}  // namespace game
