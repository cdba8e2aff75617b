// Player names: the one-letter validity test, drawing from the names list, and the cleaned
// form a stored name takes on screen.
#include <gtest/gtest.h>

#include <set>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/core/player_name.h"

using game::DrawNameIndex;
using game::HasAsciiLetter;
using game::ShownName;
using game::SplitNamesList;

// Checks the player-name helpers against tables of input and expected output. The names list is
// split into entries, an index is drawn from their count, and a stored name is cleaned and cut to
// a width for display. NameRoom works out that width from a label, and the last test passes its
// result on to ShownName.
TEST(PlayerName, ValidWhenItHoldsAnAsciiLetterAnywhere) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A hex escape runs on through any hex digits after it, so a literal is split before an "a" that
  // must stay a letter.
  const Case cases[] = {
      {"", false},
      {"123", false},
      {"   ", false},
      {"_-!?.", false},
      {"\xD0\x9C\xD0\xB0\xD1\x80\xD0\xB8\xD1\x8F", false},  // Cyrillic only
      {"\xE7\xBE\x8E\xE5\x92\xB2", false},                  // Han only
      {"\xC3\xA9\xC3\xA8", false},                          // accented letters are not ASCII letters
      {"\n\t\x01", false},
      {"a1", true},
      {"  Mia  ", true},
      {"123z", true},
      {"Z", true},
      {"\xD0\x9C"
       "a",
       true},  // a Latin letter among Cyrillic
      {"Mia <size=400>", true},
  };
  for (const Case& c : cases) EXPECT_EQ(HasAsciiLetter(c.name), c.valid) << '"' << c.name << '"';
  EXPECT_TRUE(HasAsciiLetter(std::string(100000, '9') + "q"));
}

// The entry count is the number of line feeds plus one, so empty text gives one empty entry and
// three names each ended by a line feed give four.
TEST(PlayerName, ListSplitsAtEveryLineFeedKeepingEmptyEntries) {
  struct Case {
    const char* text;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"", {""}},
      {"Ann", {"Ann"}},
      {"Ann\nBea\nCid\n", {"Ann", "Bea", "Cid", ""}},
      {"Ann\n\nCid", {"Ann", "", "Cid"}},
      {" Ann \r\nBea", {" Ann \r", "Bea"}},  // nothing is trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(SplitNamesList(c.text), c.entries) << c.text;
}

// The argument is the entry count. From two up, the result lies between 0 and count - 2, so 4
// gives 0, 1 or 2; a single entry gives 0 although it is also the last, and no entries give -1.
TEST(PlayerName, DrawNeverTakesTheLastEntryAndNeverAsksForAnEmptyRange) {
  engine::Random::Seed(11);
  EXPECT_EQ(DrawNameIndex(0), -1);
  uint64_t before = engine::Random::Draws();
  EXPECT_EQ(DrawNameIndex(1), 0);
  EXPECT_EQ(engine::Random::Draws(), before) << "a single entry needs no draw";
  EXPECT_EQ(DrawNameIndex(2), 0);
  std::set<int> seen;
  for (int k = 0; k < 400; ++k) {
    int i = DrawNameIndex(4);
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 3);
    seen.insert(i);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// The cut follows width, not letter count: the nine letters of StyleStar fit, while twelve W are
// cut to five and the ellipsis. A "<" stays but gets a zero-width space after it, which breaks up
// the tag.
TEST(PlayerName, ShownFormIsOneSafeLine) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string zwsp = "\xE2\x80\x8B";
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"Mia", "Mia"},
      {"  Mia  ", "  Mia  "},
      {"<b>Zo</b>", "<" + zwsp + "b>Zo<" + zwsp + "/b>"},
      {"Mia <size=400>", "Mia <" + zwsp + "size" + ellipsis},
      {"Li\nna\t\x01\x7F", "Lina"},
      {"Ev\xE2\x80\xAE"
       "a",
       "Eva"},                                       // a right-to-left override is dropped
      {"Ab\xFF\xC3", "Ab\xEF\xBF\xBD\xEF\xBF\xBD"},  // broken bytes show as replacement marks
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // an overlong "/" is not a slash
      {"", ""},
      {"\n\n", ""},
      {"   ", "   "},
      {"WWWWWWWWWWWW", "WWWWW" + ellipsis},
      {"StyleStar", "StyleStar"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
}

TEST(PlayerName, LongNamesAreClippedWithoutSplittingCharacters) {
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string han;
  for (int k = 0; k < 40; ++k) han += "\xE7\xBE\x8E";
  for (const std::string& name : {std::string(5000, 'a'), han, std::string(200, 'W') + "<color=#ff0000>"}) {
    std::string shown = ShownName(name);
    // Guards the next line: below three bytes the unsigned subtraction would wrap and substr would
    // throw.
    ASSERT_GE(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    EXPECT_LT(shown.size(), 40u);
    EXPECT_EQ(shown.find('<'), std::string::npos);
    if (name == han) {
      EXPECT_EQ((shown.size() - ellipsis.size()) % 3, 0u) << "cut inside a character";
    }
  }
}

TEST(PlayerName, RoomForANameIsTheLabelsWidthLessItsNeighbours) {
  engine::World world;
  engine::GameObject* o = engine::GameObject::Create("label");
  auto* label = o->AddComponent<engine::Text>();
  o->size = {280, 40};
  label->fontSize = 28;
  struct Case {
    const char* beside;
    int lines;
    float room;
  };
  // Room is measured in font sizes: 280 / 28 = 10 for one line and 20 for two. "Hi " takes off
  // 1.54, which leaves 8.46.
  const Case cases[] = {
      {"", 1, 10.0f},
      {"", 2, 20.0f},
      {"Hi ", 1, 10.0f - (0.82f + 0.36f + 0.36f)},
      {"", 0, game::kShownNameEms},  // no lines: the default
  };
  for (const Case& c : cases)
    EXPECT_NEAR(game::NameRoom(label, c.beside, c.lines), c.room, 1e-4) << c.beside << c.lines;
  EXPECT_FLOAT_EQ(game::NameRoom(nullptr), game::kShownNameEms);
  o->size = {20, 40};
  // 20 / 28 is about 0.71, less than the neighbouring text takes, so the result stops at the floor
  // of 2.
  EXPECT_FLOAT_EQ(game::NameRoom(label, "Welcome , "), 2.0f) << "always room for a letter and the ellipsis";
  // A name of normal length with symbols fits a wide label whole; a very long one is clipped.
  o->size = {400, 40};
  const float room = game::NameRoom(label, "Welcome , ", 2);
  EXPECT_EQ(ShownName("Mia \xF0\x9F\x98\x80\xE2\x9C\xA8", room), "Mia \xF0\x9F\x98\x80\xE2\x9C\xA8");
  const std::string longName = ShownName(std::string(300, 'A'), room);
  EXPECT_LT(longName.size(), 40u);
  EXPECT_EQ(longName.substr(longName.size() - 3), "\xE2\x80\xA6");
}
