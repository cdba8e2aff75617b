// The matchmaking show: the opponent roulette and the stored opponent, the theme it settles
// on, the count-down, the versus panel, the scene it opens, and one show per menu.
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/time.h"
#include "game/core/pref_keys.h"
#include "menu_fixture.h"

using engine::Preferences;
using game::AudioManager;
using game::MainMenuManager;
using menutest::MenuWorld;

namespace {
// Steps the real menu controller frame by frame and follows a matchmaking show from its start to
// the scene it opens. A test builds a MenuWorld, stores a profile, loads a menu scene, starts the
// show with ModeisSelected or StartMatchMaking, and then runs frames until a text, a panel or the
// scene changes. The profile has to be stored before Load, since the menu starts during Load. The
// opponent and the mode are read back from Preferences, and the active scene's name tells which
// theme was opened.
void SetProfile(int firstTime) {
  Preferences::SetString(game::keys::kPlayerName, "Mia");
  Preferences::SetInt(game::keys::kPlayerAvatar, 2);
  Preferences::SetInt(game::keys::kFirstTime, firstTime);
}

// Gives an index only when exactly one marker is active. None and several both give -1, so a
// single check for 0 or more covers both failures.
int LitMarker(MainMenuManager* m) {
  int lit = -1, count = 0;
  for (size_t k = 0; k < m->opponentSelections.size(); ++k)
    if (m->opponentSelections[k]->activeSelf()) {
      lit = static_cast<int>(k);
      ++count;
    }
  return count == 1 ? lit : -1;
}

bool Found(MainMenuManager* m) { return MenuWorld::Text(m->statusText) == "Match Found!"; }

// Runs a whole show started by `start`; returns the game seconds until the scene changed.
double RunShow(MenuWorld& w, const std::function<void(MainMenuManager*)>& start) {
  MainMenuManager* m = w.Menu();
  // The clock is read before `start` because `start` may run frames itself, as the theme test does
  // up to the versus panel, and those seconds belong to the show.
  double t0 = engine::Time::time;
  start(m);
  // `start` must return while the menu is still the active scene: the wait ends at the first
  // change from the name taken here.
  std::string scene = w.world.ActiveSceneName();
  EXPECT_TRUE(w.RunUntil([&] { return w.world.ActiveSceneName() != scene; }, 20));
  return engine::Time::time - t0;
}
}  // namespace

TEST(MenuMatchmaking, OpponentIsOnePastTheLitMarkerAndNamedFromTheList) {
  std::set<int> lit;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    MenuWorld w;
    SetProfile(1);
    w.Load("Menu");
    // Seeded again after Load, so the show's draws follow this loop's seed and not the fixed seed
    // of MenuWorld or the draws made while the menu started.
    engine::Random::Seed(seed);
    MainMenuManager* m = w.Menu();
    double t0 = engine::Time::time;
    m->StartMatchMaking();
    ASSERT_TRUE(w.RunUntil([&] { return Found(m); }, 5));
    double roulette = engine::Time::time - t0;
    // The roulette's length varies with r: from 32 to 36 is four steps, and the bounds are 0.4
    // seconds apart, so a step takes a tenth of a second. The upper bound allows two more frames,
    // as the text is looked at once per frame.
    EXPECT_GE(roulette, 3.3 - 1e-6) << seed;
    EXPECT_LE(roulette, 3.7 + 2.0 / 60) << seed;
    int n = static_cast<int>(m->opponentSelections.size());
    int marker = LitMarker(m);
    ASSERT_GE(marker, 0) << seed;
    lit.insert(marker);
    // The stored avatar is the marker's index plus one, wrapped at the end: with 8 markers, marker
    // 3 stores 4 and marker 7 stores 0.
    EXPECT_EQ(Preferences::GetInt(game::keys::kOpponentAvatar), (marker + 1) % n) << seed;
    std::string name = Preferences::GetString(game::keys::kOpponentName);
    EXPECT_TRUE(name == "Ann" || name == "Bea" || name == "Cid") << name;
    EXPECT_EQ(MenuWorld::Text(m->opponentNameMatchMaking), name);
    // The face on the lit marker is the face the versus panel and the match show.
    EXPECT_EQ(m->opponentSelections[marker]->GetComponent<engine::Image>()->sprite,
              m->avatarSelections[(marker + 1) % n]->parent()->GetComponent<engine::Image>()->sprite);
  }
  // Five lengths are possible, so twelve seeds should stop on several markers; fewer than three
  // would mean that the seed hardly matters.
  EXPECT_GE(lit.size(), 3u) << "r is drawn from 32 to 36";
}

TEST(MenuMatchmaking, CountDownShowsFourTextsOneTickEach) {
  MenuWorld w;
  SetProfile(1);
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  m->ModeisSelected(1);
  // Taken after the show has started, so that only the count-down's own ticks are counted below.
  int ticks = MenuWorld::Sound(&AudioManager::timeCounter);
  std::vector<std::string> shown;
  std::vector<double> at;
  // The 60 second limit keeps the loop from running forever if the show stalls; normally it ends
  // at the versus panel, while the menu is still loaded.
  while (w.world.ActiveSceneName() == "Menu" && engine::Time::time < 60) {
    std::string t = MenuWorld::Shown(m->timeText) ? m->timeText->text : "";
    // A text is noted only when it differs from the last one, so `at` holds the time each text
    // first appeared.
    if (!t.empty() && (shown.empty() || shown.back() != t)) {
      shown.push_back(t);
      at.push_back(engine::Time::time);
    }
    if (MenuWorld::Shown(m->versusPanel)) break;
    w.Frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
  ASSERT_EQ(at.size(), 4u);
  // Both ends of an interval are seen at frame precision, hence the tolerance of one and a half
  // frames.
  for (size_t k = 1; k < at.size(); ++k) EXPECT_NEAR(at[k] - at[k - 1], 1.0, 1.5 / 60);
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::timeCounter), ticks + 4);
  EXPECT_FALSE(MenuWorld::Shown(m->timeText)) << "the count-down label goes before the versus panel";
  EXPECT_EQ(MenuWorld::Text(m->playerNameVersusPanel), "Mia");
  EXPECT_EQ(MenuWorld::Text(m->opponentNameVersusPanel), Preferences::GetString(game::keys::kOpponentName));
  EXPECT_EQ(m->playerAvatarVersusPanel->sprite,
            m->avatarSelections[2]->parent()->GetComponent<engine::Image>()->sprite);
  // The versus panel has to agree with the stored index, which is already one past the lit marker,
  // so no further step is added here.
  int opponent = Preferences::GetInt(game::keys::kOpponentAvatar);
  EXPECT_EQ(m->opponentAvatarVersusPanel->sprite,
            m->avatarSelections[opponent]->parent()->GetComponent<engine::Image>()->sprite);
}

TEST(MenuMatchmaking, ThemeButtonsOpenTheirThemeAndTheFirstRunOpensTheTutorial) {
  struct Case {
    int firstTime;
    int button;
    int mode;
    const char* scene;
  };
  // On a first run the picked button is still stored as the mode, but picture and scene are the
  // party ones: button 2 stores 2 and opens TutorialParty.
  const Case cases[] = {
      {1, 0, 0, "City"},  {1, 1, 1, "Indian"},        {1, 2, 2, "Beach"},
      {1, 3, 3, "Party"}, {0, 2, 2, "TutorialParty"}, {0, 0, 0, "TutorialParty"},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    SetProfile(c.firstTime);
    w.Load(c.firstTime ? "Menu" : "TutorialMenu");
    w.Menu()->PlayBtn();
    MainMenuManager* m = w.Menu();
    EXPECT_TRUE(MenuWorld::Shown(m->selectmodePanel));
    EXPECT_FALSE(MenuWorld::Shown(m->mainmenuPanel));
    const int pictured = c.firstTime ? c.mode : 3;  // the first run pictures the party theme
    std::string shownCaption;
    engine::Sprite card, expectedCard;
    // The callback plays the show up to the versus panel to look at it on the way, and RunShow
    // then waits for the scene change. A failed ASSERT inside leaves only the callback, not the
    // test.
    double seconds = RunShow(w, [&](MainMenuManager* mm) {
      mm->ModeisSelected(c.button);
      EXPECT_FALSE(MenuWorld::Shown(mm->selectmodePanel));
      EXPECT_TRUE(MenuWorld::Shown(mm->matchMakingPanel));
      ASSERT_TRUE(w.RunUntil([&] { return MenuWorld::Shown(mm->selectedModeMatchMaking); }, 10));
      w.Frames(1);
      // Collects the index of every active caption, so two captions at once give a string such as
      // "13" and none gives an empty one; neither equals the expected digit.
      for (size_t k = 0; k < mm->modeTexts.size(); ++k)
        if (mm->modeTexts[k]->activeSelf()) shownCaption += std::to_string(k);
      card = mm->selectedModeMatchMaking->GetComponent<engine::Image>()->sprite;
      expectedCard = mm->modeSelections[pictured]->GetComponent<engine::Image>()->sprite;
      ASSERT_TRUE(w.RunUntil([&] { return MenuWorld::Shown(mm->versusPanel); }, 10));
      // The first battle is a Party whatever was picked, and the versus panel says so.
      EXPECT_EQ(MenuWorld::Shown(mm->firstBattleNote), c.firstTime == 0) << c.button;
    });
    EXPECT_EQ(w.world.ActiveSceneName(), c.scene) << c.button;
    EXPECT_EQ(Preferences::GetInt(game::keys::kSelectedMode), c.mode) << c.button;
    EXPECT_EQ(shownCaption, std::to_string(pictured)) << c.button;
    EXPECT_EQ(card, expectedCard) << c.button;
    EXPECT_FALSE(card.image.empty()) << c.button;
    // The roulette's 3.3 to 3.7 seconds are the only varying part: the other steps take 11.8
    // seconds, which makes 15.1 to 15.5. The extra 0.2 is room for frame rounding.
    EXPECT_GE(seconds, 15.1 - 1e-6) << c.button;
    EXPECT_LE(seconds, 15.5 + 0.2) << c.button;
  }
}

TEST(MenuMatchmaking, DirectStartDrawsEveryThemeAndAWrongButtonKeepsTheForcedOne) {
  std::set<int> modes;
  // Stops as soon as all four themes have come up; 16 seeds are the limit.
  for (uint64_t seed = 1; seed <= 16 && modes.size() < 4; ++seed) {
    MenuWorld w;
    SetProfile(1);
    w.Load("Menu");
    engine::Random::Seed(seed);
    RunShow(w, [](MainMenuManager* m) { m->StartMatchMaking(); });
    int mode = Preferences::GetInt(game::keys::kSelectedMode);
    const char* scenes[] = {"City", "Indian", "Beach", "Party"};
    ASSERT_TRUE(mode >= 0 && mode <= 3);
    EXPECT_EQ(w.world.ActiveSceneName(), scenes[mode]);
    modes.insert(mode);
  }
  EXPECT_EQ(modes.size(), 4u);

  // The tweak runs after the panels are built and before the menu starts. Button 7 lies outside
  // the themes 0 to 3, so the forced Indian theme stays and mode 1 is stored.
  MenuWorld w(menutest::kNames, [](MainMenuManager* m) { m->selectScene = MainMenuManager::ManualScene::Indian; });
  SetProfile(1);
  w.Load("Menu");
  RunShow(w, [](MainMenuManager* m) { m->ModeisSelected(7); });
  EXPECT_EQ(Preferences::GetInt(game::keys::kSelectedMode), 1);
  EXPECT_EQ(w.world.ActiveSceneName(), "Indian");
}

TEST(MenuMatchmaking, TapsDuringTheShowStartNoSecondShow) {
  MenuWorld w;
  SetProfile(1);
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  m->ModeisSelected(2);
  // These two calls come in the same frame as the first, so the menu must count as busy at once
  // and not from the next frame on. The calls after one second try the other ways in while the
  // show runs.
  m->ModeisSelected(0);
  m->StartMatchMaking();
  w.Seconds(1);
  m->PlayBtn();
  m->LoadGameplay();
  m->ModeSelect("City");
  EXPECT_FALSE(MenuWorld::Shown(m->selectmodePanel));
  EXPECT_FALSE(MenuWorld::Shown(m->loadingPanel));
  ASSERT_TRUE(w.RunUntil([&] { return w.world.ActiveSceneName() != "Menu"; }, 20));
  EXPECT_EQ(w.world.ActiveSceneName(), "Beach");
  // The sound counts reveal a second show even if it ended in the same scene, since each show
  // would add its own dings, throws and ticks.
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::ding), 2) << "one opponent found, one theme chosen";
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::throwClip), 2);
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::timeCounter), 4);
}

TEST(MenuMatchmaking, DirectEntriesLoadTheirSceneBehindTheLoadingCover) {
  struct Case {
    std::function<void(MainMenuManager*)> call;
    const char* scene;
  };
  const Case cases[] = {
      {[](MainMenuManager* m) { m->SelectMode(MainMenuManager::DressingMode::Indian); }, "Indian"},
      {[](MainMenuManager* m) { m->SelectMode(MainMenuManager::DressingMode::Casual); }, "Casual"},
      {[](MainMenuManager* m) { m->SelectMode(MainMenuManager::DressingMode::Beach); }, "Beach"},
      {[](MainMenuManager* m) { m->SelectMode(MainMenuManager::DressingMode::Party); }, "Party"},
      {[](MainMenuManager* m) { m->ModeSelect("City"); }, "City"},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    SetProfile(1);
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    c.call(m);
    EXPECT_TRUE(MenuWorld::Shown(m->loadingPanel)) << c.scene;
    // Checked at 0.9 and again at 1.1 seconds, so the load has to come about one second after the
    // call, with the cover shown from the start.
    w.Seconds(0.9);
    EXPECT_EQ(w.world.ActiveSceneName(), "Menu") << c.scene;
    w.Seconds(0.2);
    EXPECT_EQ(w.world.ActiveSceneName(), c.scene);
  }
}

TEST(MenuMatchmaking, UnknownEntriesChangeNothingOrLogAndGiveTheMenuBack) {
  MenuWorld w;
  SetProfile(1);
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  // The value 9 names no mode, so the call must return before it puts up the loading cover.
  m->SelectMode(static_cast<MainMenuManager::DressingMode>(9));
  EXPECT_FALSE(MenuWorld::Shown(m->loadingPanel));
  engine::LogCapture logs;
  m->ModeSelect("NoSuchScene");
  // Waits past the load delay of about a second, because the unknown name is found out only when
  // the load is tried. The cover must then go and the menu stop being busy, or the show below
  // could not start.
  w.Seconds(1.2);
  EXPECT_EQ(w.world.ActiveSceneName(), "Menu");
  EXPECT_EQ(logs.Count("NoSuchScene"), 1);
  EXPECT_FALSE(MenuWorld::Shown(m->loadingPanel));
  EXPECT_FALSE(m->Busy());
  RunShow(w, [](MainMenuManager* mm) { mm->ModeisSelected(3); });
  EXPECT_EQ(w.world.ActiveSceneName(), "Party");
}

TEST(MenuMatchmaking, LeavingDuringTheShowStopsItsLoopingSound) {
  MenuWorld w;
  SetProfile(1);
  w.Load("Menu");
  w.Menu()->StartMatchMaking();
  w.Seconds(1);
  // The pointer is used again after the scene change, so the test relies on the audio manager
  // outliving the menu. That is also why the loop has to be stopped explicitly: leaving the scene
  // does not remove its source.
  AudioManager* audio = AudioManager::Current();
  ASSERT_TRUE(audio->loopAudioSource->isPlaying());
  w.world.LoadScene("Quit");
  w.Frames(2);
  EXPECT_FALSE(audio->loopAudioSource->isPlaying());
}
