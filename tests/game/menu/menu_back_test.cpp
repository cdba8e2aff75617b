// The back key in the menu over its other dialogs: it closes the dialog on top when that one
// has a way to close, ignores the press when it has none or while the matchmaking show runs,
// and opens "Leave the game?" only over the plain menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/content.h"
#include "engine/time.h"
#include "game/ads/rating.h"
#include "game/core/pref_keys.h"
#include "game/screenshots/gallery_manager.h"
#include "menu_fixture.h"
#include "support/scenario.h"

using engine::Preferences;
using game::AudioManager;
using game::MainMenuManager;
using menutest::MenuWorld;

namespace {
void SetProfile() {
  Preferences::SetString(game::keys::kPlayerName, "Mia");
  Preferences::SetInt(game::keys::kFirstTime, 1);
}
engine::Ref<engine::GameObject> StorePanel() { return game::StoreManager::Current()->storePanel; }
engine::Ref<engine::GameObject> StoreConfirmation() { return game::StoreManager::Current()->PopupPanel; }
engine::Ref<engine::GameObject> RatingDialog() { return game::Rating::instance->rateUs; }
engine::Ref<engine::GameObject> Preview(MainMenuManager* m) {
  return m->galleryPanel->GetComponent<game::GalleryManager>()->previewImage->gameObject();
}
}  // namespace

TEST(MenuBackKey, ClosesTheDialogOnTopInsteadOfOpeningTheExitQuestion) {
  using Panel = std::function<engine::Ref<engine::GameObject>(MainMenuManager*)>;
  struct Case {
    const char* name;
    std::function<void(MainMenuManager*)> open;
    std::vector<Panel> closedInTurn;  // what each back press closes, topmost first
  };
  const Case cases[] = {
      {"settings", [](MainMenuManager* m) { m->SettingTrue(); }, {[](MainMenuManager* m) { return m->SettingPanel; }}},
      {"store", [](MainMenuManager* m) { m->OpenStore(); }, {[](MainMenuManager*) { return StorePanel(); }}},
      {"coins confirmation over the store",
       [](MainMenuManager* m) {
         m->OpenStore();
         game::StoreManager::showPopupPanel();
       },
       {[](MainMenuManager*) { return StoreConfirmation(); }, [](MainMenuManager*) { return StorePanel(); }}},
      {"popup dialog over the theme choice",
       [](MainMenuManager* m) {
         m->PlayBtn();
         game::PopupManager::ShowPopup("Note", "Something to read");
       },
       {[](MainMenuManager*) { return game::PopupManager::Current()->popupPanel; },
        [](MainMenuManager* m) { return m->selectmodePanel; }}},
      {"rating over settings",
       [](MainMenuManager* m) {
         m->SettingTrue();
         game::Rating::instance->OpenRateus();
       },
       {[](MainMenuManager*) { return RatingDialog(); }, [](MainMenuManager* m) { return m->SettingPanel; }}},
      {"gallery preview",
       [](MainMenuManager* m) {
         m->GotoGallery();
         Preview(m)->SetActive(true);
       },
       {[](MainMenuManager* m) { return Preview(m); }, [](MainMenuManager* m) { return m->galleryPanel; }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWorld w;
    SetProfile();
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    c.open(m);
    w.Frames(1);
    for (const Panel& panel : c.closedInTurn) {
      ASSERT_TRUE(MenuWorld::Shown(panel(m)));
      w.Back();
      EXPECT_FALSE(MenuWorld::Shown(panel(m)));
      EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
    }
    // Back on the plain menu: the exit question, with the popup sound, as always.
    EXPECT_TRUE(MenuWorld::Shown(m->mainmenuPanel));
    const int popups = MenuWorld::Sound(&AudioManager::popUp);
    w.Back();
    EXPECT_TRUE(MenuWorld::Shown(m->exitPanel));
    EXPECT_EQ(MenuWorld::Sound(&AudioManager::popUp), popups + 1);
  }
}

TEST(MenuBackKey, IgnoredOnTheProfilePanelAndDuringTheMatchmakingShow) {
  {
    SCOPED_TRACE("profile panel");
    MenuWorld w;
    w.Load("TutorialMenu");
    MainMenuManager* m = w.Menu();
    ASSERT_TRUE(MenuWorld::Shown(m->loginPanel));
    const int popups = MenuWorld::Sound(&AudioManager::popUp);
    w.Back();
    w.Back();
    EXPECT_TRUE(MenuWorld::Shown(m->loginPanel));
    EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
    EXPECT_EQ(MenuWorld::Sound(&AudioManager::popUp), popups);
  }
  {
    SCOPED_TRACE("matchmaking");
    MenuWorld w;
    SetProfile();
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    m->PlayBtn();
    m->ModeisSelected(0);
    // Presses during the roulette, the count-down and the versus panel.
    for (double wait : {1.0, 3.0, 2.5}) {
      w.Seconds(wait);
      w.Back();
      EXPECT_FALSE(MenuWorld::Shown(m->exitPanel)) << engine::Time::time;
    }
    EXPECT_TRUE(w.RunUntil([&] { return w.world.ActiveSceneName() == "City"; }, 20));
  }
  {
    SCOPED_TRACE("exit question already open stays a toggle");
    MenuWorld w;
    SetProfile();
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    m->ShowExitPanel();
    m->SettingTrue();  // behind the exit question's backdrop only by code, never by a tap
    w.Back();
    EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
    EXPECT_TRUE(MenuWorld::Shown(m->SettingPanel));
  }
}

TEST(MenuBackKey, AsAPlayerMeetsItInTheGalleryTheSettingsAndTheMatchmaking) {
  namespace fs = std::filesystem;
  testsupport::TempDir dir;
  for (int n = 0; n < 2; ++n)
    fs::copy_file(engine::ContentPath("art/fx/star.png"), fs::path(dir.Path()) / ("Dressup Game Screenshot " + std::to_string(n) + ".png"));
  auto r = testsupport::RunScenario(R"(ads * * fill off
pref-set FirstTime int 1
pref-set PlayerName string Mia
load Menu
wait-scene Menu 5
frames 2
tap GotoGallery
wait-active contentParent/contentTemplate#1 300
frames 2
tap contentParent/contentTemplate#1
expect-active previewImage
back
expect-inactive previewImage
expect-active galleryPanel
expect-inactive exitPanel
back
expect-inactive galleryPanel
expect-active mainmenuPanel
expect-inactive exitPanel
tap SettingTrue
back
expect-inactive SettingPanel
expect-inactive exitPanel
back
expect-active exitPanel
back
expect-inactive exitPanel
tap PlayBtn
tap ModeisSelected0
wait 5
back
expect-inactive exitPanel
wait 2
back
expect-inactive exitPanel
wait-scene City 20
)", dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
