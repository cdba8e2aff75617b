/*
 * Runs the menu's start-up, the player's profile and the coin label. The preference store is the
 * link between the steps: the name and avatar saved here are read again by the badge, by the next
 * menu start and by the matchmaking show. Whether a name is stored decides between showing the
 * badge at once and asking for a profile first. Coins live in the wallet, and the label is only
 * refreshed from the balance it returns.
 */
#include "game/menu/main_menu_manager.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "game/ads/ads_inapp_manager.h"
#include "game/audio/audio_manager.h"
#include "game/core/player_name.h"
#include "game/core/pref_keys.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/popup_manager.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

// Static code such as AddCash reaches the open menu through this reference, so it has to be tested
// before each use.
engine::Ref<MainMenuManager> MainMenuManager::Instance;

namespace {
// Begins with the comma because it is joined straight onto the name: "Welcome Ann, " and then the
// second line.
constexpr const char* kGreetingTail = ", \n Hope you enjoy the game. Now lets get to work!";
}  // namespace

void MainMenuManager::Start() {
  // Why: a controller left from an unloaded menu reads empty, so the new one takes over.
  if (!Instance) Instance = this;
  GetUserInfo();
  StartCoroutine(LogoLights());
  // Has to come before AddCash(0), which changes no coins but writes the balance to the label; the
  // other way round the label would show the amount from before giveMoney replaced it.
  Debug();
  AddCash(0);
  if (auto* ads = AdsInappManager::instance.Get()) ads->ShowBanner();
}

void MainMenuManager::Update() {
  if (!engine::Input::GetBackKeyDown()) return;
  // Toggles on the panel's own active flag, so a second press closes what the first one opened.
  if (GameObject* exit = exitPanel.Get()) exit->SetActive(!exit->activeSelf());
  AudioManager::PlayPopupSound();
}

void MainMenuManager::OnDestroy() {
  // Why: the loops play on the persistent audio manager; a menu left in the middle of its
  // show must not leave them running in the next scene.
  if (showRunning) {
    AudioManager::PlayMatchMakingSoundLoop(false, 0);
    AudioManager::PlayModeSelectionSoundLoop(false, 0);
  }
}

void MainMenuManager::Reflect(engine::FieldVisitor& v) {
  v.Reference("loginPanel", loginPanel);
  v.Reference("playerName", playerName);
  v.References("avatarSelections", avatarSelections);
  v.Reference("loggedAvatar", loggedAvatar);
  v.Reference("loggedName", loggedName);
  v.String("namesText", namesText);
  v.Reference("mainmenuPanel", mainmenuPanel);
  v.Reference("exitPanel", exitPanel);
  v.Reference("SettingPanel", SettingPanel);
  v.Reference("galleryPanel", galleryPanel);
  v.Reference("logoLightsOne", logoLightsOne);
  v.Reference("logoLightsTwo", logoLightsTwo);
  v.Float("lightSpeed", lightSpeed);
  v.Int("giveMoney", giveMoney);
  v.Reference("cashHolder", cashHolder);
  v.Enum("selectScene", selectScene);
  v.Reference("selectmodePanel", selectmodePanel);
  v.Reference("matchMakingPanel", matchMakingPanel);
  v.Reference("versusPanel", versusPanel);
  v.Reference("loadingPanel", loadingPanel);
  v.References("opponentSelections", opponentSelections);
  v.Reference("playernameMatchMaking", playernameMatchMaking);
  v.Reference("opponentNameMatchMaking", opponentNameMatchMaking);
  v.Reference("statusText", statusText);
  v.Reference("timeText", timeText);
  v.Reference("playerAvatar", playerAvatar);
  v.Reference("modeSelectionAnimation", modeSelectionAnimation);
  v.Reference("selectedModeMatchMaking", selectedModeMatchMaking);
  v.References("modeSelections", modeSelections);
  v.References("modeTexts", modeTexts);
  v.Reference("opponentNameVersusPanel", opponentNameVersusPanel);
  v.Reference("playerNameVersusPanel", playerNameVersusPanel);
  v.Reference("opponentAvatarVersusPanel", opponentAvatarVersusPanel);
  v.Reference("playerAvatarVersusPanel", playerAvatarVersusPanel);
  v.Reference("firstBattleNote", firstBattleNote);
  v.Bool("showRunning", showRunning);
  v.Bool("loadRunning", loadRunning);
  v.Bool("namesFallbackLogged", namesFallbackLogged);
}

// --- profile ---

void MainMenuManager::GetUserInfo() {
  // The name alone marks a saved profile. An avatar may already be stored without one, since
  // SelectAvatar writes it before the player confirms a name.
  if (Preferences::HasKey(keys::kPlayerName)) {
    std::string name = Preferences::GetString(keys::kPlayerName);
    if (auto* field = playerName.Get()) field->SetText(name);
    int avatar = Preferences::GetInt(keys::kPlayerAvatar);
    // Why: a stored index that no avatar has (an edited or older save) falls back to the first.
    if (avatar < 0 || avatar >= static_cast<int>(avatarSelections.size())) avatar = 0;
    SelectAvatar(avatar);
    ShowBadge(name, avatar);
    return;
  }
  if (GameObject* panel = loginPanel.Get()) panel->SetActive(true);
  // Only a suggestion in the input field; it is stored when SavePlayerInfo accepts it.
  if (auto* field = playerName.Get()) field->SetText(GetRandomName());
  // Also stores avatar 0, so SavePlayerInfo finds a valid index even when the player taps no
  // avatar.
  SelectAvatar(0);
  // The badge stays hidden until SavePlayerInfo calls ShowBadge.
  if (auto* avatar = loggedAvatar.Get())
    if (GameObject* badge = avatar->gameObject()->parent()) badge->SetActive(false);
}

void MainMenuManager::SelectAvatar(int avatar) {
  AudioManager::PlayButtonSound();
  Preferences::SetInt(keys::kPlayerAvatar, avatar);
  // Clearing every marker first keeps at most one lit, whichever was lit before.
  for (auto& marker : avatarSelections)
    if (GameObject* m = marker.Get()) m->SetActive(false);
  if (avatar >= 0 && avatar < static_cast<int>(avatarSelections.size()))
    if (GameObject* m = avatarSelections[avatar].Get()) m->SetActive(true);
}

void MainMenuManager::SavePlayerInfo() {
  std::string name = playerName ? playerName->text : std::string();
  // An unset input field gives an empty name and ends here too. Returning before anything is
  // stored leaves the login panel open for another try.
  if (!HasAsciiLetter(name)) {
    PopupManager::ShowPopup("Invalid Input", "Please enter valid name.");
    return;
  }
  Preferences::SetString(keys::kPlayerName, name);
  if (GameObject* panel = loginPanel.Get()) panel->SetActive(false);
  // Why: the name is kept as typed, but markup in it must not style the dialog.
  // The name may take two lines of the dialog's body, beside "Welcome" and its comma.
  const PopupManager* popup = PopupManager::Current();
  // The measured text is the greeting's first line without the name, so it must be changed
  // together with "Welcome " below and the start of kGreetingTail.
  const float room = NameRoom(popup ? popup->body.Get() : nullptr, "Welcome , ", 2);
  PopupManager::ShowPopup("Greetings", "Welcome " + ShownName(name, room) + kGreetingTail);
  ShowBadge(name, Preferences::GetInt(keys::kPlayerAvatar));
}

// Serves both the suggested player name and the opponent's name in the matchmaking show. A
// negative index means there was nothing to draw, and a drawn line of only spaces, tabs or
// carriage returns counts as no name as well. Either way the caller gets kFallbackName, and the
// log line is written once per controller.
std::string MainMenuManager::GetRandomName() {
  std::vector<std::string> entries = SplitNamesList(namesText);
  const int drawn = DrawNameIndex(static_cast<int>(entries.size()));
  std::string name = drawn >= 0 ? entries[drawn] : std::string();
  if (name.find_first_not_of(" \t\r") == std::string::npos) {
    if (!namesFallbackLogged) {
      engine::Log(std::string("Names list gave no name; using the fallback name ") + kFallbackName);
      namesFallbackLogged = true;
    }
    return kFallbackName;
  }
  return name;
}

void MainMenuManager::ShowBadge(const std::string& name, int avatar) {
  if (auto* image = loggedAvatar.Get()) {
    if (GameObject* badge = image->gameObject()->parent()) badge->SetActive(true);
    image->sprite = AvatarSprite(avatar);
  }
  // Only the label gets the ShownName form; the stored name stays as typed.
  if (auto* label = loggedName.Get()) label->text = ShownName(name);
}

// The markers carry no portrait: the picture is the Image on the marker's parent. A bad index or a
// missing link in that chain gives an empty sprite, which matters because the versus panel passes
// indexes read from the preference store.
engine::Sprite MainMenuManager::AvatarSprite(int avatar) const {
  if (avatar < 0 || avatar >= static_cast<int>(avatarSelections.size())) return {};
  GameObject* marker = avatarSelections[avatar].Get();
  GameObject* holder = marker ? marker->parent() : nullptr;
  auto* image = holder ? holder->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite : engine::Sprite{};
}

// --- coins ---

void MainMenuManager::AddCash(int amount) {
  int balance = CoinWallet::Add(amount);  // saves the store to disk at once
  // The wallet has already changed by now, so with no menu open only the label is skipped; the
  // next menu's Start brings it up to date.
  if (MainMenuManager* menu = Instance.Get())
    if (auto* label = menu->cashHolder.Get()) label->text = std::to_string(balance);
}

// Sets the balance, not adds to it: with giveMoney 5000 each menu start puts it back to 5000,
// whatever was earned or spent. The default 0 leaves the wallet alone.
void MainMenuManager::Debug() {
  if (giveMoney >= 1) CoinWallet::Set(giveMoney);
}

}  // namespace game
