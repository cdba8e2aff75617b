// The back key in the menu: whatever is open (the profile panel of a first launch, a dialog,
// the matchmaking show), it toggles "Leave the game?" with the popup sound and leaves the
// rest of the screen as it was.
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
// Leaves the preferences of a player who already has a name and is past the guided match. Call it
// after making the world and before Load, so that the menu finds the profile when it starts.
void SetProfile() {
  Preferences::SetString(game::keys::kPlayerName, "Mia");
  Preferences::SetInt(game::keys::kFirstTime, 1);
}
// These helpers ask the current manager on each call instead of keeping a reference, because every
// case below builds a world of its own and the managers with it.
engine::Ref<engine::GameObject> StorePanel() { return game::StoreManager::Current()->storePanel; }
engine::Ref<engine::GameObject> StoreConfirmation() { return game::StoreManager::Current()->PopupPanel; }
engine::Ref<engine::GameObject> RatingDialog() { return game::Rating::instance->rateUs; }
// Goes through the GalleryManager on the gallery panel and checks nothing on the way, so the panel
// must carry that component and its preview image must be set.
engine::Ref<engine::GameObject> Preview(MainMenuManager* m) {
  return m->galleryPanel->GetComponent<game::GalleryManager>()->previewImage->gameObject();
}
}  // namespace

TEST(MenuBackKey, TogglesTheExitQuestionOverWhateverIsOpen) {
  using Panel = std::function<engine::Ref<engine::GameObject>(MainMenuManager*)>;
  // Panels are named by functions and not by references, because the table is filled before any
  // world exists. Each one is resolved against the running menu only after the case has been
  // opened.
  struct Case {
    const char* name;
    bool profile;  // false: a first launch, the profile panel is up
    std::function<void(MainMenuManager*)> open;
    std::vector<Panel> stayOpen;  // what is on screen before and after both presses
  };
  const Case cases[] = {
      {"profile panel of a first launch", false, [](MainMenuManager*) {}, {[](MainMenuManager* m) {
         return m->loginPanel;
       }}},
      {"plain menu", true, [](MainMenuManager*) {}, {[](MainMenuManager* m) { return m->mainmenuPanel; }}},
      {"settings", true, [](MainMenuManager* m) { m->SettingTrue(); }, {[](MainMenuManager* m) {
         return m->SettingPanel;
       }}},
      {"theme choice", true, [](MainMenuManager* m) { m->PlayBtn(); }, {[](MainMenuManager* m) {
         return m->selectmodePanel;
       }}},
      {"coins confirmation over the store",
       true,
       [](MainMenuManager* m) {
         m->OpenStore();
         game::StoreManager::showPopupPanel();
       },
       {[](MainMenuManager*) { return StoreConfirmation(); }, [](MainMenuManager*) { return StorePanel(); }}},
      {"popup dialog over the profile panel",
       false,
       [](MainMenuManager*) { game::PopupManager::ShowPopup("Invalid Input", "Please enter valid name."); },
       {[](MainMenuManager*) { return game::PopupManager::Current()->popupPanel; },
        [](MainMenuManager* m) { return m->loginPanel; }}},
      {"rating over settings",
       true,
       [](MainMenuManager* m) {
         m->SettingTrue();
         game::Rating::instance->OpenRateus();
       },
       {[](MainMenuManager*) { return RatingDialog(); }, [](MainMenuManager* m) { return m->SettingPanel; }}},
      {"gallery preview",
       true,
       [](MainMenuManager* m) {
         m->GotoGallery();
         // The preview is switched on directly, with no screenshot chosen. The scripted test at
         // the end of the file reaches it by tapping a picture.
         Preview(m)->SetActive(true);
       },
       {[](MainMenuManager* m) { return Preview(m); }, [](MainMenuManager* m) { return m->galleryPanel; }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps the panels and sounds of one case out of the next.
    MenuWorld w;
    if (c.profile) SetProfile();
    w.Load(c.profile ? "Menu" : "TutorialMenu");
    MainMenuManager* m = w.Menu();
    c.open(m);
    w.Frames(1);
    // Counted after the opening step, so that any popup sound from opening a dialog is already in
    // the base and only the two presses can add to it.
    const int popups = MenuWorld::Sound(&AudioManager::popUp);
    // The first press must show the question and the second must hide it; the panels underneath
    // are checked after each press.
    for (bool exitShown : {true, false}) {
      w.Back();
      EXPECT_EQ(MenuWorld::Shown(m->exitPanel), exitShown);
      for (const Panel& panel : c.stayOpen) EXPECT_TRUE(MenuWorld::Shown(panel(m)));
    }
    // Closing the question sounds as well as opening it, hence two more: a base of 1 has to end at
    // 3.
    EXPECT_EQ(MenuWorld::Sound(&AudioManager::popUp), popups + 2);
  }
}

TEST(MenuBackKey, DuringTheMatchmakingShowTheExitQuestionTogglesAndTheShowGoesOn) {
  MenuWorld w;
  SetProfile();
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  m->PlayBtn();
  m->ModeisSelected(0);
  // Presses during the roulette, the count-down and the versus panel.
  bool exitShown = false;
  // The waits add up, so the presses come roughly 1, 4 and 6.5 seconds into the show. The question
  // is expected shown, hidden, then shown again.
  for (double wait : {1.0, 3.0, 2.5}) {
    w.Seconds(wait);
    w.Back();
    exitShown = !exitShown;
    EXPECT_EQ(MenuWorld::Shown(m->exitPanel), exitShown) << engine::Time::time;
    EXPECT_TRUE(m->Busy());
  }
  // Three presses leave the question open, and the match scene must still load behind it. The menu
  // pointer is not used from here on, since its scene is replaced.
  EXPECT_TRUE(w.RunUntil([&] { return w.world.ActiveSceneName() == "City"; }, 20));
}

TEST(MenuBackKey, AsAPlayerMeetsItOverTheGalleryPreview) {
  namespace fs = std::filesystem;
  testsupport::TempDir dir;
  // Two pictures named like the game's screenshots are put in the data folder before the program
  // starts, so the gallery has something to list. An effect image serves as their content.
  for (int n = 0; n < 2; ++n)
    fs::copy_file(engine::ContentPath("art/fx/star.png"),
                  fs::path(dir.Path()) / ("Dressup Game Screenshot " + std::to_string(n) + ".png"));
  // Plays the whole program by script. The question is closed here by its own button and not by a
  // second back press, and the preview and gallery must both still be up afterwards.
  auto r = testsupport::RunScenario(std::string(testsupport::kMenuWithoutAds) + R"(tap GotoGallery
wait-active contentParent/contentTemplate#1 300
frames 2
tap contentParent/contentTemplate#1
expect-active previewImage
back
expect-active exitPanel
tap ExitPanelFalse
expect-inactive exitPanel
expect-active previewImage
expect-active galleryPanel
)",
                                    dir.Path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
