// The menu's profile: the login panel on a first visit, the name check and its popups, avatar
// choice, the badge of a saved profile, and the names list behind the suggestions.
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "game/core/player_name.h"
#include "game/core/pref_keys.h"
#include "menu_fixture.h"

using engine::Preferences;
using game::AudioManager;
using game::MainMenuManager;
using game::PopupManager;
using menutest::MenuWorld;

namespace {
// The greeting after the name, line break included. The dialog's whole text is compared, so this
// must match the menu's wording to the letter.
const char* kGreetingTail = ", \n Hope you enjoy the game. Now lets get to work!";

// Gives the index of the one lit marker, -1 when none is lit and -2 when several are: with 0 and 3
// lit, it returns -2 on reaching 3. Null entries are skipped. It looks at each marker's own switch
// and not at its parents, so it also works while the login panel is hidden.
int LitMarker(const std::vector<engine::Ref<engine::GameObject>>& markers) {
  int lit = -1;
  for (size_t k = 0; k < markers.size(); ++k)
    if (markers[k] && markers[k]->activeSelf()) {
      if (lit >= 0) return -2;  // more than one
      lit = static_cast<int>(k);
    }
  return lit;
}
}  // namespace

TEST(MenuProfile, FirstVisitShowsLoginWithASuggestedNameAndTheFirstAvatar) {
  MenuWorld w;
  w.Load("TutorialMenu");
  MainMenuManager* m = w.Menu();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(MenuWorld::Shown(m->loginPanel));
  std::string suggested = m->playerName->text;
  // Any name in the list will do, so the test does not depend on which one the seed draws. The
  // list ends in a line break, which is why the last name can come up as well.
  EXPECT_TRUE(suggested == "Ann" || suggested == "Bea" || suggested == "Cid") << suggested;
  EXPECT_EQ(LitMarker(m->avatarSelections), 0);
  EXPECT_FALSE(m->loggedAvatar->gameObject()->parent()->activeSelf()) << "badge hidden";
  // Starting the menu gives one click by itself, so a test that counts later clicks has to take
  // its base after Load.
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::buttonClick), 1);
  EXPECT_EQ(Preferences::GetInt(game::keys::kPlayerAvatar), 0);
  // The suggestion only fills the input field; no name is stored until the player saves one.
  EXPECT_FALSE(Preferences::HasKey(game::keys::kPlayerName));
  // Other tests choose avatars by index, up to 7, and need at least this many buttons.
  EXPECT_GE(m->avatarSelections.size(), 8u);
}

TEST(MenuProfile, NamesWithoutAnAsciiLetterAreRefusedAndNothingIsStored) {
  // Digits, nothing, spaces, a word made only of non-ASCII bytes, and control characters: none
  // holds an ASCII letter, while "a1" in the next test has one and passes.
  for (const char* name : {"123", "", "   ", "\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F", "\n\t"}) {
    MenuWorld w;
    w.Load("TutorialMenu");
    MainMenuManager* m = w.Menu();
    m->playerName->SetText(name);
    m->SavePlayerInfo();
    w.Frames(1);
    PopupManager* p = PopupManager::Current();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(MenuWorld::Shown(p->popupPanel)) << name;
    EXPECT_EQ(MenuWorld::Text(p->heading), "Invalid Input") << name;
    EXPECT_EQ(MenuWorld::Text(p->body), "Please enter valid name.") << name;
    EXPECT_FALSE(Preferences::HasKey(game::keys::kPlayerName)) << name;
    // The login panel must stay up after a refusal so that the player can try another name.
    EXPECT_TRUE(MenuWorld::Shown(m->loginPanel)) << name;
    EXPECT_FALSE(m->loggedAvatar->gameObject()->parent()->activeSelf()) << name;
  }
}

TEST(MenuProfile, AcceptedNamesAreStoredAsTypedGreetedAndShownSafely) {
  // The zero-width space goes in after each "<", so that a typed tag shows as text instead of
  // being taken as markup. The ellipsis marks a cut name.
  const std::string zwsp = "\xE2\x80\x8B", ellipsis = "\xE2\x80\xA6";
  const std::string emoji = "\xF0\x9F\x98\x80\xE2\x9C\xA8";  // a smiley and sparkles
  // The badge has room for about seven ems of a name; the greeting, two lines of its dialog.
  struct Case {
    std::string typed;
    // The name on the badge, which is cut sooner than the one in the greeting.
    std::string shown;
    std::string greeted;
  };
  // "Alexandra-Valentina" is cut to nine letters on the badge but greeted in full, while the
  // 5001-character name keeps 8 letters on the badge and 30 in the greeting. Line breaks and tabs
  // vanish from display only. The literals with an accented letter are split because a hex escape
  // takes in every hex digit after it, and the "e" that follows would become part of it.
  const Case cases[] = {
      {"Mia", "Mia", "Mia"},
      {"a1", "a1", "a1"},
      {"  Mia  ", "  Mia  ", "  Mia  "},
      {"<b>Zo</b>", "<" + zwsp + "b>Zo<" + zwsp + "/b>", "<" + zwsp + "b>Zo<" + zwsp + "/b>"},
      {"Jo\n\tey", "Joey", "Joey"},
      {"Ren\xC3\xA9"
       "e \"Q\"",
       "Ren\xC3\xA9"
       "e \"Q\"",
       "Ren\xC3\xA9"
       "e \"Q\""},
      {"Mia " + emoji + " <b>x", "Mia " + emoji + " <" + zwsp + ellipsis, "Mia " + emoji + " <" + zwsp + "b>x"},
      {"Alexandra-Valentina", "Alexandra" + ellipsis, "Alexandra-Valentina"},
      {std::string(5000, 'x') + "!", "xxxxxxxx" + ellipsis, std::string(30, 'x') + ellipsis},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.Load("TutorialMenu");
    MainMenuManager* m = w.Menu();
    // An avatar other than the first, so the badge picture checked below cannot be right merely by
    // default.
    m->SelectAvatar(4);
    m->playerName->SetText(c.typed);
    m->SavePlayerInfo();
    w.Frames(1);
    // Storage keeps the typed text byte for byte; escaping and cutting belong to the display
    // alone.
    EXPECT_EQ(Preferences::GetString(game::keys::kPlayerName), c.typed);
    EXPECT_FALSE(MenuWorld::Shown(m->loginPanel));
    PopupManager* p = PopupManager::Current();
    EXPECT_EQ(MenuWorld::Text(p->heading), "Greetings");
    // Failure messages quote only the first 20 bytes, because one of the names is thousands long.
    EXPECT_EQ(MenuWorld::Text(p->body), "Welcome " + c.greeted + kGreetingTail) << c.typed.substr(0, 20);
    EXPECT_TRUE(m->loggedAvatar->gameObject()->parent()->activeInHierarchy());
    EXPECT_EQ(MenuWorld::Text(m->loggedName), c.shown) << c.typed.substr(0, 20);
    // A marker sits inside its avatar button, so the marker's parent carries the picture that the
    // badge has to repeat.
    EXPECT_EQ(m->loggedAvatar->sprite, m->avatarSelections[4]->parent()->GetComponent<engine::Image>()->sprite);
  }
}

TEST(MenuProfile, SavedProfileShowsTheBadgeAndKeepsTheLoginHidden) {
  MenuWorld w;
  // The profile is written before Load because the menu reads it while starting.
  Preferences::SetString(game::keys::kPlayerName, "Mia");
  Preferences::SetInt(game::keys::kPlayerAvatar, 5);
  w.Load("Menu");
  MainMenuManager* m = w.Menu();
  EXPECT_FALSE(MenuWorld::Shown(m->loginPanel));
  EXPECT_TRUE(m->loggedAvatar->gameObject()->parent()->activeInHierarchy());
  EXPECT_EQ(MenuWorld::Text(m->loggedName), "Mia");
  EXPECT_EQ(m->playerName->text, "Mia");
  EXPECT_EQ(LitMarker(m->avatarSelections), 5);
  EXPECT_EQ(m->loggedAvatar->sprite, m->avatarSelections[5]->parent()->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::buttonClick), 1);
}

TEST(MenuProfile, AStoredAvatarNoButtonOffersFallsBackToTheFirst) {
  // One value above the range of buttons and one below it. The stored value is set to 0 too, not
  // just the marker shown.
  for (int stored : {99, -3}) {
    MenuWorld w;
    Preferences::SetString(game::keys::kPlayerName, "Mia");
    Preferences::SetInt(game::keys::kPlayerAvatar, stored);
    w.Load("Menu");
    MainMenuManager* m = w.Menu();
    EXPECT_EQ(LitMarker(m->avatarSelections), 0) << stored;
    EXPECT_EQ(Preferences::GetInt(game::keys::kPlayerAvatar), 0) << stored;
  }
}

TEST(MenuProfile, AvatarChoiceIsStoredAtOnceAndLightsOneMarker) {
  MenuWorld w;
  w.Load("TutorialMenu");
  MainMenuManager* m = w.Menu();
  int clicks = MenuWorld::Sound(&AudioManager::buttonClick);
  // Ends on 0 after higher choices, so the earlier marker has to go out and the stored value has
  // to return to the first avatar.
  for (int k : {3, 7, 0}) {
    m->SelectAvatar(k);
    EXPECT_EQ(Preferences::GetInt(game::keys::kPlayerAvatar), k);
    EXPECT_EQ(LitMarker(m->avatarSelections), k);
  }
  EXPECT_EQ(MenuWorld::Sound(&AudioManager::buttonClick), clicks + 3);
  EXPECT_FALSE(Preferences::HasKey(game::keys::kPlayerName)) << "an avatar alone makes no profile";
}

// The text after the last line break is not used, so "Ann\nBea\nCid" offers only Ann and Bea,
// while a closing line break keeps Cid in. A list of one line without a break is the exception and
// still gives its name.
TEST(MenuProfile, RandomNamesComeFromEveryLineButTheLast) {
  struct Case {
    const char* list;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {"Ann\nBea\nCid\n", {"Ann", "Bea", "Cid"}},
      {"Ann\nBea\nCid", {"Ann", "Bea"}},
      {"Solo", {"Solo"}},
      {"Solo\n", {"Solo"}},
  };
  for (const Case& c : cases) {
    engine::World world;
    engine::Random::Seed(3);
    // GetRandomName needs only the names text, so a bare controller is enough and no menu scene is
    // loaded.
    auto* m = engine::GameObject::Create("M")->AddComponent<MainMenuManager>();
    m->namesText = c.list;
    std::set<std::string> seen;
    // With at most three names to find, 300 draws are plenty to meet each of them, and the fixed
    // seed makes every run draw alike.
    for (int k = 0; k < 300; ++k) seen.insert(m->GetRandomName());
    EXPECT_EQ(seen, c.expected) << c.list;
  }
}

TEST(MenuProfile, AnEmptyOrMissingNamesListGivesTheFallbackNameWithOneLogLine) {
  // Blank lines are no names, and neither is a line holding just a space, so all four lists count
  // as empty.
  for (const char* list : {"", "\n", "\n\n\n", " \n"}) {
    engine::World world;
    engine::LogCapture logs;
    auto* m = engine::GameObject::Create("M")->AddComponent<MainMenuManager>();
    m->namesText = list;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(m->GetRandomName(), game::kFallbackName);
    // Five calls must leave a single line in the log: the missing list is reported once per
    // controller and not at each draw.
    EXPECT_EQ(logs.Count("Names list"), 1) << '"' << list << '"';
  }
}
