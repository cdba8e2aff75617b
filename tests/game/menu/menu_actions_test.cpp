// The menu's start and its small actions: the logo lights, the back key and the exit panel,
// leaving the game, the coin label and coin additions, and the panels its buttons open.
#include <gtest/gtest.h>

#include "engine/time.h"
#include "game/core/pref_keys.h"
#include "menu_fixture.h"
#include "support/scenario.h"

using engine::Preferences;
using game::AudioManager;
using game::MainMenuManager;
using menutest::MenuWorld;

namespace {
// Writes the two lights as a pair of characters: "1-" is the first alone, "-2" the second alone,
// "12" both and "--" neither, so a wrong state is readable in the failure text.
std::string Lights(MainMenuManager* m) {
  return std::string(m->logoLightsOne->activeSelf() ? "1" : "-") + (m->logoLightsTwo->activeSelf() ? "2" : "-");
}
}  // namespace

TEST(MenuActions, LogoLightsTakeTurnsEveryHalfSecond) {
  MenuWorld w;
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  std::string seen;
  for (int k = 0; k < 8; ++k) {
    // Samples fall at 0.25, 0.75, 1.25 seconds and so on, in the middle of each half second, so a
    // change landing a frame early or late does not alter what is read.
    w.Seconds(0.25);
    seen += Lights(m) + " ";
    w.Seconds(0.25);
  }
  EXPECT_EQ(seen, "1- -2 1- -2 1- -2 1- -2 ");
}

TEST(MenuActions, LogoLightsWithNoDelayChangeOncePerFrameWithoutHanging) {
  for (float speed : {0.f, -1.f}) {
    // The setting is handed to the world before the scene loads, so the menu's light cycle starts
    // with the zero or negative delay.
    MenuWorld w(menutest::kNames, [speed](MainMenuManager* m) { m->lightSpeed = speed; });
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    std::string seen;
    for (int k = 0; k < 6; ++k) {
      w.Frames(1);
      seen += Lights(m) + " ";
    }
    // Either light may be the one lit after the first frame; what matters is one change in every
    // frame, and that the frames return at all.
    EXPECT_TRUE(seen == "1- -2 1- -2 1- -2 " || seen == "-2 1- -2 1- -2 1- ") << speed << ": " << seen;
  }
}

TEST(MenuActions, BackKeyTogglesTheExitPanelWithThePopupSound) {
  MenuWorld w;
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  int popups = MenuWorld::Sound(&AudioManager::popUp);
  EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
  w.Back();
  EXPECT_TRUE(MenuWorld::Shown(m->exitPanel));
  w.Back();
  EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
  // Closing the panel with the back key plays the sound as well as opening it, hence two.
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::popUp), popups + 2);

  m->ShowExitPanel();
  EXPECT_TRUE(MenuWorld::Shown(m->exitPanel));
  m->ExitPanelFalse();
  EXPECT_FALSE(MenuWorld::Shown(m->exitPanel));
}

TEST(MenuActions, LeavingTheGameGoesThroughTheQuitScene) {
  MenuWorld w;
  w.Load("Menu");
  w.Back();
  w.Menu()->ExitGame();
  EXPECT_FALSE(w.world.QuitRequested()) << "the menu itself does not quit";
  // ExitGame only starts the change of scene. The frames let scene 9 become active, and the quit
  // request is seen after that.
  w.Frames(2);
  EXPECT_EQ(w.world.ActiveSceneIndex(), 9);
  EXPECT_TRUE(w.world.QuitRequested());
}

TEST(MenuActions, CoinsAreAddedSavedAndShownWhereTheLabelLives) {
  testsupport::TempDir dir;
  MenuWorld w;
  // The store is opened on a temporary directory before the balance is written, and the balance is
  // written before loading because the label takes its text at the menu's start.
  Preferences::Open(dir.Path());
  Preferences::SetInt(game::keys::kTotalCash, 120);
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  EXPECT_EQ(MenuWorld::Text(m->cashHolder), "120");
  MainMenuManager::AddCash(500);
  EXPECT_EQ(Preferences::GetInt(game::keys::kTotalCash), 620);
  EXPECT_EQ(MenuWorld::Text(m->cashHolder), "620");
  EXPECT_FALSE(Preferences::Dirty()) << "saved at once";

  // A reward while no menu is open still lands, and the next menu shows it.
  w.world.LoadScene("City");
  w.Frames(2);
  // Leaving the menu empties Instance, so the next AddCash has no label to update and must still
  // change and save the balance: 620 + 500 = 1120.
  ASSERT_EQ(MainMenuManager::Instance.Get(), nullptr);
  MainMenuManager::AddCash(500);
  EXPECT_EQ(Preferences::GetInt(game::keys::kTotalCash), 1120);
  EXPECT_FALSE(Preferences::Dirty());
  w.Load("Menu");
  EXPECT_EQ(MenuWorld::Text(w.Menu()->cashHolder), "1120");
}

TEST(MenuActions, DevelopmentBalanceReplacesTheBalanceAtEveryStart) {
  MenuWorld w(menutest::kNames, [](MainMenuManager* m) { m->giveMoney = 5000; });
  Preferences::SetInt(game::keys::kTotalCash, 40);
  w.Load("Menu");
  EXPECT_EQ(Preferences::GetInt(game::keys::kTotalCash), 5000);
  EXPECT_EQ(MenuWorld::Text(w.Menu()->cashHolder), "5000");
  // Raises the balance to 5250, so the second load can show that 5000 is set again at each start
  // and not only once.
  MainMenuManager::AddCash(250);
  w.Load("Menu");
  EXPECT_EQ(MenuWorld::Text(w.Menu()->cashHolder), "5000");
}

TEST(MenuActions, PanelButtonsOpenAndCloseTheirPanels) {
  MenuWorld w;
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  m->SettingTrue();
  EXPECT_TRUE(MenuWorld::Shown(m->SettingPanel));
  m->SettingFalse();
  EXPECT_FALSE(MenuWorld::Shown(m->SettingPanel));

  // Sound counts keep growing during the test, so each check compares with a number taken just
  // before the action.
  int clicks = MenuWorld::Sound(&AudioManager::buttonClick);
  m->GotoGallery();
  EXPECT_TRUE(MenuWorld::Shown(m->galleryPanel));
  EXPECT_FALSE(MenuWorld::Shown(m->mainmenuPanel));
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::buttonClick), clicks + 1);

  int popups = MenuWorld::Sound(&AudioManager::popUp);
  m->OpenStore();
  w.Frames(1);
  game::StoreManager* store = game::StoreManager::Current();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(MenuWorld::Shown(store->storePanel));
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::popUp), popups + 1);
}

TEST(MenuActions, SoundButtonsPlayTheirClip) {
  // Pairs a menu method with the AudioManager field that names its clip, so a method playing
  // another button's sound fails its own case.
  struct Case {
    void (MainMenuManager::*action)();
    std::string AudioManager::*clip;
  };
  const Case cases[] = {
      {&MainMenuManager::ButtonClick, &AudioManager::buttonClick},
      {&MainMenuManager::TimeCountSound, &AudioManager::timeCounter},
      {&MainMenuManager::PositiveSound, &AudioManager::positiveSound},
      {&MainMenuManager::PopupSound, &AudioManager::popUp},
  };
  MenuWorld w;
  w.Load("Menu");
  for (const Case& c : cases) {
    // One menu serves all the cases, so the count is taken afresh for each of them.
    int before = MenuWorld::Sound(c.clip);
    (w.Menu()->*c.action)();
    EXPECT_EQ(MenuWorld::Sound(c.clip), before + 1);
  }
}
