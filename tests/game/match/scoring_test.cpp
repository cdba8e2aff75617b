// The result sequence in a real "City" scene: the countdown, the reveal, the count of the worn
// items, the opponent's number agreeing with the outcome, coins paid once, the counters, and
// the motions of the characters.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/effects.h"
#include "game/match/choice_score_script.h"
#include "match_fixture.h"

using engine::GameObject;
using engine::Preferences;
using game::GameManager;
using matchtest::Flag;
using matchtest::MatchWorld;

namespace {

// The worn items' points: the four categories that always count, plus the picked ones.
int ExpectedScore(GameManager& gm) {
  // An optional category adds points only when its flag is set, while the four in the sum need no
  // flag. The tests compare this independent tally with the game's own total, so it has to follow
  // the same rule about which categories count.
  const auto shown = &MatchWorld::ShownScore;
  int sum = shown(gm.eyebrows) + shown(gm.eyeballs) + shown(gm.dresses) + shown(gm.hair);
  const std::pair<const char*, GameManager::ObjRef*> picked[] = {
      {"shoesChanged", &gm.shoes},         {"eyelashesChanged", &gm.eyelashes}, {"necklacesChanged", &gm.necklaces},
      {"braceletsChanged", &gm.bracelets}, {"blushesChanged", &gm.blushes},     {"headbandsChanged", &gm.headbands},
      {"bagsChanged", &gm.bags},           {"lipsticksChanged", &gm.lipsticks}};
  for (auto& [flag, container] : picked)
    if (Flag(gm, flag)) sum += shown(*container);
  return sum;
}

// Reads the text component of the panel's first child, so the label has to stay first in the
// panel's child order.
std::string Label(const GameManager::ObjRef& panel) { return panel->GetChild(0)->GetComponent<engine::Text>()->text; }

// Picks the best or the worst open item of every category.
void DressUp(GameManager& gm, bool best) {
  // Pairs each item list with the member function that picks from it, so one loop can dress all
  // twelve categories through the game's own pick calls instead of setting the worn items
  // directly.
  struct Category {
    GameManager::ItemList* list;
    void (GameManager::*pick)(int);
  };
  const Category all[] = {
      {&gm.dressesArray, &GameManager::PickDress},       {&gm.hairArray, &GameManager::PickHair},
      {&gm.shoesArray, &GameManager::PickShoes},         {&gm.bagsArray, &GameManager::PickBags},
      {&gm.eyeballsArray, &GameManager::PickEyeballs},   {&gm.braceletsArray, &GameManager::PickBracelets},
      {&gm.headbandsArray, &GameManager::PickHeadbands}, {&gm.necklacesArray, &GameManager::PickNecklaces},
      {&gm.blushesArray, &GameManager::PickBlushes},     {&gm.eyebrowsArray, &GameManager::PickBrows},
      {&gm.eyelashesArray, &GameManager::PickEyelashes}, {&gm.lipsticksArray, &GameManager::PickLipsticks}};
  for (const Category& c : all) {
    // The starting score lies outside the expected range, so the first open item replaces it. The
    // comparisons are strict, so the earliest of equal items is kept: with scores 3, 7, 7 the best
    // is index 1 and the worst is index 0.
    int chosen = 0, score = best ? -1 : 1 << 30;
    for (size_t i = 0; i < c.list->size(); ++i) {
      auto* item = (*c.list)[i]->GetComponent<game::ChoiceScoreScript>();
      // Locked items are passed over whatever they score, but i still counts them, so the chosen
      // index stays valid for the pick method.
      if (item->locked) continue;
      if (best ? item->score > score : item->score < score) {
        score = item->score;
        chosen = static_cast<int>(i);
      }
    }
    (gm.*c.pick)(chosen);
  }
}

// Runs frames until `done` or `seconds` of game time have passed; returns the frames run.
int RunUntil(MatchWorld& w, const std::function<bool()>& done, double seconds) {
  // The limit assumes 60 frames a second, so 10 seconds means at most 600 frames. The condition is
  // tested before each frame, so one that already holds runs no frames. Reaching the limit is not
  // reported as a failure; callers have to check the state they waited for.
  int frames = 0;
  for (; frames < seconds * 60 && !done(); ++frames) w.Frames(1);
  return frames;
}
}  // namespace

TEST(Scoring, CountdownRevealCountAndResultInOrder) {
  MatchWorld w(1, 7);
  // Set before the scene loads because the game takes the level number at creation;
  // LevelCounterWrapsAtFifty shows the difference. The result then stores 7 + 1 = 8.
  Preferences::SetInt("levelNo", 7);
  w.Load("City");
  GameManager& gm = w.gm();
  gm.PickDress(2);
  // Shoes and lipstick are optional categories, so picking them adds two steps to the four that
  // count anyway. That is where the six seconds checked below come from.
  gm.PickShoes(1);
  gm.PickLipsticks(3);
  const int expected = ExpectedScore(gm);
  // The sound log accumulates, so the tick checks compare differences from a count taken
  // beforehand.
  const int ticksBefore = engine::AudioLog::Count("sound/time_counter.wav");
  const double start = engine::Time::time;

  gm.CompleteGame();
  EXPECT_TRUE(MatchWorld::Shown(gm.completePanel));
  EXPECT_TRUE(MatchWorld::Shown(gm.completeBackground));
  EXPECT_FALSE(MatchWorld::Shown(gm.dressupPanel));
  EXPECT_FALSE(MatchWorld::Shown(gm.makeupPanel));
  EXPECT_FALSE(MatchWorld::Shown(gm.finalizePanel));
  EXPECT_TRUE(MatchWorld::Shown(gm.playerTag));
  EXPECT_FALSE(MatchWorld::Shown(gm.oponentTag));

  // The countdown: five labels, one second each, a tick with each.
  std::vector<std::string> labels;
  // The condition also does the collecting. It runs before every frame, so the label present right
  // after CompleteGame is caught before time moves, and a label is stored only when it differs
  // from the last one. The wait ends when the panel hides, after about 300 of the 600 frames
  // allowed.
  RunUntil(
      w,
      [&] {
        if (MatchWorld::Shown(gm.waitPanel) && (labels.empty() || labels.back() != Label(gm.waitPanel)))
          labels.push_back(Label(gm.waitPanel));
        return !MatchWorld::Shown(gm.waitPanel);
      },
      10);
  EXPECT_EQ(labels, (std::vector<std::string>{"00:04", "00:03", "00:02", "00:01", "00:00"}));
  EXPECT_EQ(engine::AudioLog::Count("sound/time_counter.wav"), ticksBefore + 5);
  EXPECT_NEAR(engine::Time::time - start, 5.0, 0.1);

  // The reveal: one opponent, on the stand, with its tag.
  EXPECT_TRUE(MatchWorld::Shown(gm.oponentTag));
  int shownOpponents = 0;
  // Each shown character adds 1, as the bool converts to an int.
  for (auto& c : gm.computerCharacters) shownOpponents += MatchWorld::Shown(c);
  EXPECT_EQ(shownOpponents, 1);
  EXPECT_EQ(gm.oponentEntryParticles->PlayCount(), 1);

  // The player's count: eyebrows, shoes, eye colour, dress, hair, lipstick: six seconds.
  EXPECT_EQ(Preferences::GetInt("FirstTime"), 1) << "set by the fixture";
  // Cleared so that the game setting it back to 1 marks the end of the player's count. Left at 1,
  // the wait below would end at once with no frames run.
  Preferences::SetInt("FirstTime", 0);
  const double countStart = engine::Time::time;
  const int ticksAtCount = engine::AudioLog::Count("sound/time_counter.wav");
  RunUntil(
      w, [&] { return Preferences::GetInt("FirstTime") == 1; }, 10);
  EXPECT_NEAR(engine::Time::time - countStart, 6.0, 0.1);
  EXPECT_EQ(gm.totalScore, expected);
  EXPECT_EQ(gm.scoreText->text, std::to_string(expected));
  EXPECT_FALSE(Flag(gm, "win")) << "FirstTime is set before the opponent's count";

  // The opponent's count: F + 1 ticks of 0.05 seconds, then the result.
  RunUntil(
      w, [&] { return Flag(gm, "win"); }, 10);
  const int final = std::stoi(gm.oponentScoreText->text);
  // The opponent's number counts up from 0 to F inclusive, hence one tick more than F: a final 80
  // gives 81 ticks. The starting count was taken before the player's count, so this also requires
  // that count to play no such tick.
  EXPECT_EQ(engine::AudioLog::Count("sound/time_counter.wav") - ticksAtCount, final + 1);
  const bool won = expected >= gm.winScore;
  EXPECT_EQ(Preferences::GetInt("TotalCash"), won ? 500 : 250);
  EXPECT_EQ(engine::AudioLog::Count(won ? "sound/victory.wav" : "sound/fail.wav"), 1);
  EXPECT_EQ(Preferences::GetInt("levelNo"), 8);
  if (won) {
    // After a win the opponent ends 2 to 10 points below the player: a total of 83 gives 73 to 81.
    // After a loss it lies between the win score and 99, which is above the player's total because
    // that total missed the win score.
    EXPECT_GE(final, expected - 10);
    EXPECT_LE(final, expected - 2);
  } else {
    EXPECT_GE(final, gm.winScore);
    EXPECT_LE(final, 99);
  }

  // Two seconds later the winner's effect.
  EXPECT_FALSE(MatchWorld::Shown(gm.winnerParticles->gameObject()));
  // 1.9 seconds and then 0.2 more bracket the two-second delay from both sides, so an effect that
  // comes early fails as surely as one that comes late.
  w.Seconds(1.9);
  EXPECT_FALSE(MatchWorld::Shown(gm.winnerParticles->gameObject()));
  w.Seconds(0.2);
  EXPECT_TRUE(MatchWorld::Shown(gm.winnerParticles->gameObject()));
}

TEST(Scoring, TheRevealDrawsAmongAllOpponentCharactersTheLastIncluded) {
  std::map<int, int> shown;  // character index -> reveals
  size_t characters = 0;
  // The seeds are fixed at 1 to 48, so the spread of draws is repeatable from run to run. The
  // bound below allows one character at most 24 of the 48 reveals.
  const int runs = 48;
  for (uint64_t seed = 1; seed <= runs; ++seed) {
    MatchWorld w(1, seed);
    w.Load("City");
    GameManager& gm = w.gm();
    characters = gm.computerCharacters.size();
    gm.CompleteGame();
    // The opponent's tag appears with the reveal, so waiting for it ensures a character has been
    // drawn before the index is read.
    RunUntil(
        w, [&] { return MatchWorld::Shown(gm.oponentTag); }, 10);
    const int index = MatchWorld::ShownIndex(gm.computerCharacters);
    ASSERT_GE(index, 0) << "exactly one character on the stand, seed " << seed;
    ++shown[index];
  }
  ASSERT_GE(characters, 2u);
  EXPECT_EQ(shown.size(), characters) << "every character is drawn";
  // Guards the upper end of the draw: a range that stopped one short would never show the last
  // index.
  EXPECT_TRUE(shown.count(static_cast<int>(characters) - 1)) << "the last one too";
  for (const auto& [index, count] : shown) EXPECT_LE(count, runs / 2) << index;  // none is favoured
}

TEST(Scoring, WinExactlyAtTheWinScoreAndLossBelow) {
  struct Case {
    int offset;
    bool win;
  };
  for (Case c : {Case{0, true}, Case{-1, false}, Case{5, true}}) {
    MatchWorld w(1, 3);
    w.Load("City");
    GameManager& gm = w.gm();
    // Every item worth nothing but the shown dress, which is worth winScore + offset.
    for (auto* container : {&gm.dresses, &gm.hair, &gm.eyebrows, &gm.eyeballs})
      for (int i = 0; i < (*container)->childCount(); ++i)
        (*container)->GetChild(i)->GetComponent<game::ChoiceScoreScript>()->score = 0;
    gm.dressesArray[0]->GetComponent<game::ChoiceScoreScript>()->score = gm.winScore + c.offset;
    gm.CompleteGame();
    RunUntil(
        w, [&] { return Flag(gm, "win"); }, 30);
    EXPECT_EQ(gm.totalScore, gm.winScore + c.offset);
    EXPECT_EQ(gm.PlayerWon(), c.win) << c.offset;
    EXPECT_EQ(Preferences::GetInt("TotalCash"), c.win ? 500 : 250) << c.offset;
    EXPECT_NE(std::stoi(gm.oponentScoreText->text), gm.totalScore) << "the two numbers are never equal";
  }
}

TEST(Scoring, ThoughtfulLooksReachTheTopScoreAndCarelessOnesMiss) {
  for (const char* theme : {"City", "Indian", "Beach", "Party", "Casual"}) {
    for (bool best : {true, false}) {
      MatchWorld w;
      w.Load(theme);
      GameManager& gm = w.gm();
      DressUp(gm, best);
      // The score is read from the worn items straight after dressing, so no result sequence has
      // to run for the ten combinations of theme and look.
      if (best) EXPECT_GE(ExpectedScore(gm), 70) << theme;
      else EXPECT_LT(ExpectedScore(gm), 45) << theme;
    }
  }
}

TEST(Scoring, ASecondFinishDoesNothing) {
  MatchWorld w(1, 11);
  w.Load("City");
  GameManager& gm = w.gm();
  gm.CompleteGame();
  // Two seconds in, the five-second countdown is still running, so the second call arrives
  // mid-sequence. The third one below arrives after the result, with the finish panel showing
  // again.
  w.Seconds(2);
  gm.CompleteGame();  // e.g. the finish control shown again after a saved screenshot
  RunUntil(
      w, [&] { return Flag(gm, "win"); }, 30);
  const int total = gm.totalScore;
  const int coins = Preferences::GetInt("TotalCash");
  EXPECT_EQ(total, ExpectedScore(gm));
  gm.finalizePanel->SetActive(true);
  gm.CompleteGame();
  // Long enough for a whole repeated sequence: 5 seconds of countdown, 4 for the unflagged
  // categories and at most 5 for the opponent's number. A restart would therefore show up in the
  // total, the coins or the sounds.
  w.Seconds(20);
  EXPECT_EQ(gm.totalScore, total);
  EXPECT_EQ(Preferences::GetInt("TotalCash"), coins);
  EXPECT_EQ(engine::AudioLog::Count("sound/victory.wav") + engine::AudioLog::Count("sound/fail.wav"), 1);
  EXPECT_EQ(gm.oponentEntryParticles->PlayCount(), 1);
}

TEST(Scoring, PausingDuringTheCountPaysOnce) {
  MatchWorld w(1, 5);
  w.Load("City");
  GameManager& gm = w.gm();
  gm.CompleteGame();
  // Five seconds of countdown plus two more put the pause inside the player's count, which lasts
  // four seconds here as nothing was picked.
  w.Seconds(7);
  w.world.SendPause(true);
  w.Frames(3);
  w.world.SendPause(false);
  RunUntil(
      w, [&] { return Flag(gm, "win"); }, 30);
  w.Seconds(5);
  EXPECT_EQ(Preferences::GetInt("TotalCash"), gm.PlayerWon() ? 500 : 250);
}

TEST(Scoring, LevelCounterWrapsAtFifty) {
  struct Case {
    int atCreation;
    int atResult;
    int stored;
  };
  // The stored value is the creation value plus one, but the wrap is decided by the value at the
  // result. So 10 then 20 stores 11, 10 then 50 stores 0, and 49 still reaches 50 before the next
  // result wraps it.
  const Case cases[] = {{49, 49, 50}, {50, 50, 0}, {0, 0, 1}, {10, 20, 11}, {10, 50, 0}, {60, 60, 0}};
  for (const Case& c : cases) {
    MatchWorld w;
    Preferences::SetInt("levelNo", c.atCreation);
    w.Load("City");
    GameManager& gm = w.gm();
    Preferences::SetInt("levelNo", c.atResult);
    gm.CompleteGame();
    RunUntil(
        w, [&] { return Flag(gm, "win"); }, 30);
    EXPECT_EQ(Preferences::GetInt("levelNo"), c.stored) << c.atCreation << " " << c.atResult;
  }
}

TEST(Scoring, CharactersGlideToTheirSpots) {
  MatchWorld w(1, 9);
  w.Load("City");
  GameManager& gm = w.gm();
  DressUp(gm, true);  // a sure win on the first match
  gm.CompleteGame();
  EXPECT_TRUE(Flag(gm, "finalizeCharacter"));
  // The flag is raised by CompleteGame and drops when the glide ends, so the position is compared
  // only after the movement is over.
  RunUntil(
      w, [&] { return !Flag(gm, "finalizeCharacter"); }, 10);
  EXPECT_LT(engine::Vec3::Distance(gm.playerCharacter->position(), gm.playerCharacterFinalizeLocation->position()),
            0.01f);

  // The count particle flies 0.1 units a frame towards the score label.
  RunUntil(
      w, [&] { return Flag(gm, "countScore"); }, 10);
  GameObject* particle = gm.countParticles->gameObject();
  const engine::Vec3 before = particle->position();
  w.Frames(1);
  const float step = engine::Vec3::Distance(before, particle->position());
  // A frame without movement is accepted too; any other step has to match the 0.1 speed within a
  // thousandth.
  EXPECT_TRUE(std::abs(step - 0.1f) < 1e-3 || step == 0) << step;

  RunUntil(
      w, [&] { return Flag(gm, "win"); }, 30);
  ASSERT_TRUE(gm.PlayerWon());
  w.Seconds(8);
  EXPECT_FALSE(MatchWorld::Shown(gm.countParticles->gameObject()));
}

TEST(Scoring, TheWinnerTakesTheWinnersSpotAndTheLoserItsOwn) {
  struct Case {
    bool best;  // a sure win, or a sure loss
    // Pointers to members name which location field to read, so the table can be built before any
    // GameManager exists. Both cases use winnerLocation, once for the player and once for the
    // rival.
    GameManager::ObjRef GameManager::*playerSpot;
    GameManager::ObjRef GameManager::*rivalSpot;
  };
  const Case cases[] = {
      {true, &GameManager::winnerLocation, &GameManager::oponentLoserLocation},
      {false, &GameManager::playerLoserLocation, &GameManager::winnerLocation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best ? "win" : "loss");
    MatchWorld w(1, 9);
    w.Load("City");
    GameManager& gm = w.gm();
    DressUp(gm, c.best);
    gm.CompleteGame();
    RunUntil(
        w, [&] { return Flag(gm, "win"); }, 30);
    // Stops here if the look did not give the intended outcome, as the spots compared below would
    // then be the wrong ones.
    ASSERT_EQ(gm.PlayerWon(), c.best);
    w.Seconds(8);
    // The opponent's position is checked on the characters' parent, so index 0 serves whichever
    // character was revealed.
    GameObject* stand = gm.computerCharacters[0]->parent();
    const GameObject* playerSpot = (gm.*c.playerSpot).Get();
    const GameObject* rivalSpot = (gm.*c.rivalSpot).Get();
    EXPECT_LT(engine::Vec3::Distance(gm.playerCharacter->position(), playerSpot->position()), 0.01f);
    EXPECT_NEAR(gm.playerCharacter->localScale.x, playerSpot->localScale.x, 0.01f);
    EXPECT_LT(engine::Vec3::Distance(stand->position(), rivalSpot->position()), 0.01f);
    EXPECT_NEAR(stand->localScale.x, rivalSpot->localScale.x, 0.01f);
  }
}

TEST(OpponentScore, DrawAgreesWithTheOutcomeAndReachesBothEnds) {
  struct Case {
    int total, winScore;
    int lo, hi;
    uint64_t draws;
  };
  const Case cases[] = {
      {24, 25, 25, 99, 1}, {0, 70, 70, 99, 1},  {69, 70, 70, 99, 1},  // losses
      {25, 25, 15, 23, 2}, {83, 70, 73, 81, 2}, {45, 35, 35, 43, 2},  // wins
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    // The widest range, 25 to 99, holds 75 values, so 3000 seeds give about 40 draws for each.
    // Reseeding on every pass makes each draw independent of the one before.
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      engine::Random::Seed(seed);
      const uint64_t before = engine::Random::Draws();
      const int f = GameManager::DrawOpponentScore(c.total, c.winScore);
      // The loss number is drawn after a win too, so both outcomes use the draws shown.
      EXPECT_EQ(engine::Random::Draws() - before, c.draws);
      ASSERT_GE(f, c.lo) << c.total << "/" << c.winScore;
      ASSERT_LE(f, c.hi) << c.total << "/" << c.winScore;
      ASSERT_NE(f, c.total);
      seen.insert(f);
    }
    EXPECT_TRUE(seen.count(c.lo) && seen.count(c.hi)) << c.total << "/" << c.winScore;
    // Together with the range checks above, a full count proves there are no gaps: for 15 to 23
    // all 9 values must have appeared.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
  }
}

TEST(OpponentScore, WinStillDrawsTheLossNumberFirst) {
  engine::Random::Seed(42);
  const int first = engine::Random::RangeInclusive(25, 99);
  (void)first;
  // For a total of 50 the win range is 50 - 10 to 50 - 2, so 40 to 48. The earlier draw from 25 to
  // 99 is discarded, but it advances the generator; without it this value would come from the
  // wrong place in the sequence for seed 42.
  const int second = engine::Random::RangeInclusive(40, 48);
  engine::Random::Seed(42);
  EXPECT_EQ(GameManager::DrawOpponentScore(50, 25), second);
}
