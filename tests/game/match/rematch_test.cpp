// After the result: the opponent's own request, the answers to the player's request, the two
// countdowns that reload the match scene, restarting, and the way back to the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/random.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_inapp_manager.h"
#include "match_fixture.h"

using engine::Preferences;
using game::GameManager;
using matchtest::Flag;
using matchtest::MatchWorld;

namespace {
// The first seed whose draws satisfy `wanted`.
uint64_t SeedWhere(const std::function<bool()>& wanted) {
  // The search has no upper bound, so `wanted` must be satisfiable. Running it uses up draws, so
  // callers pass the returned seed to Random::Seed again; the code under test then meets the same
  // draws, provided it makes them in the same order and ranges.
  for (uint64_t seed = 1;; ++seed) {
    engine::Random::Seed(seed);
    if (wanted()) return seed;
  }
}

std::string BubbleText(const GameManager::ObjRef& bubble) {
  return bubble->GetComponentInChildren<engine::Text>(true)->text;
}
// Relies on the label sitting under the wait panel's first child.
std::string RematchLabel(GameManager& gm) {
  return gm.rematchWaitPanel->GetChild(0)->GetComponentInChildren<engine::Text>(true)->text;
}

// Plays a match to its result screen: the result known and its controls on show, once the
// player's character has reached her spot (where the opponent may ask for a rematch).
void ToResult(MatchWorld& w) {
  w.Load("City");
  w.gm().CompleteGame();
  // Waits at most 2700 frames, 45 seconds at 60 frames per second. Running out is not reported
  // here; the callers' own checks have to notice it.
  for (int i = 0; i < 60 * 45 && !MatchWorld::Shown(w.gm().completeButtonsContainer); ++i) w.Frames(1);
  w.Frames(2);
}
// A match at its result screen where the opponent did (or did not) ask on its own.
std::unique_ptr<MatchWorld> ResultScreen(bool opponentAsked) {
  // Each seed plays a whole match in a fresh world, and a rejected world is destroyed before the
  // next is built. The caller must keep the returned pointer for as long as it uses references
  // into the world.
  for (uint64_t seed = 1;; ++seed) {
    auto w = std::make_unique<MatchWorld>(1, seed);
    ToResult(*w);
    if (Flag(w->gm(), "opponentRequestRematch") == opponentAsked) return w;
  }
}

// Runs frames until the scene reloads; records the countdown labels and the ticks on the way.
struct Countdown {
  std::vector<std::string> labels;
  int ticks = 0;
  double seconds = 0;
  bool reloaded = false;
};
Countdown WatchCountdown(MatchWorld& w) {
  Countdown c;
  // Used only while the match counter is unchanged, because the reload destroys this controller.
  GameManager* first = &w.gm();
  const int ticks = engine::AudioLog::Count("sound/time_counter.wav");
  const double start = engine::Time::time;
  // Why: a reloaded scene may place its new controller at the old one's address; the match
  // counter tells a new match scene apart for sure.
  const int matches = Preferences::GetInt("PlayingFirstTime");
  // Gives up after 15 seconds with `reloaded` still false. The counter is tested before anything
  // is read through `first`, and the readings are taken before the next frame runs, so `ticks` and
  // `seconds` describe the last frame before the reload was noticed.
  for (int i = 0; i < 60 * 15; ++i) {
    if (Preferences::GetInt("PlayingFirstTime") != matches) {
      c.reloaded = true;
      break;
    }
    if (MatchWorld::Shown(first->rematchWaitPanel)) {
      const std::string label = RematchLabel(*first);
      // A label stays up for many frames; only a change adds an entry.
      if (c.labels.empty() || c.labels.back() != label) c.labels.push_back(label);
    }
    c.seconds = engine::Time::time - start;
    c.ticks = engine::AudioLog::Count("sound/time_counter.wav") - ticks;
    w.Frames(1);
  }
  return c;
}
}  // namespace

TEST(Rematch, OpponentAsksOneTimeInThree) {
  int asked = 0;
  const int runs = 600;
  for (uint64_t seed = 1; seed <= runs; ++seed) {
    engine::Random::Seed(seed);
    // Two of the six values 0 to 5 count as asking. Over 600 seeds that is about 200, and the
    // tolerance of 0.06 accepts 164 to 236.
    asked += engine::Random::RangeInclusive(0, 5) <= 1;
  }
  EXPECT_NEAR(static_cast<double>(asked) / runs, 1.0 / 3, 0.06);

  auto world = ResultScreen(false);
  MatchWorld& w = *world;
  GameManager& gm = w.gm();
  EXPECT_FALSE(MatchWorld::Shown(gm.opponentDialogue));
  // Seeded directly before the call, so that the controller's next draw is the 0 or 1 that means
  // asking.
  engine::Random::Seed(SeedWhere([] { return engine::Random::RangeInclusive(0, 5) <= 1; }));
  gm.CheckOpponentRematch();
  EXPECT_TRUE(Flag(gm, "opponentRequestRematch")) << "decided at once";
  EXPECT_FALSE(MatchWorld::Shown(gm.opponentDialogue));
  w.Seconds(1.05);
  EXPECT_TRUE(MatchWorld::Shown(gm.opponentDialogue));
  EXPECT_EQ(BubbleText(gm.opponentDialogue), "I want to play again!");
}

TEST(Rematch, AfterTheOpponentAskedTheSilentCountdownReloads) {
  auto world = ResultScreen(true);
  MatchWorld& w = *world;
  GameManager& gm = w.gm();
  const int before = Preferences::GetInt("PlayingFirstTime");
  gm.Rematch();
  EXPECT_FALSE(gm.rematchButton->interactable);
  EXPECT_TRUE(MatchWorld::Shown(gm.playerDialogue));
  // The watch starts right after the request, so the six seconds below are counted from Rematch().
  Countdown c = WatchCountdown(w);
  EXPECT_TRUE(c.reloaded);
  EXPECT_EQ(c.labels, (std::vector<std::string>{"00:04", "00:03", "00:02", "00:01", "00:00"}));
  EXPECT_EQ(c.ticks, 0);
  EXPECT_NEAR(c.seconds, 6.0, 0.1);
  EXPECT_EQ(Preferences::GetInt("PlayingFirstTime"), before + 1) << "a rematch is a new match scene";
  EXPECT_EQ(w.world.ActiveSceneName(), "City");
  // Asks the world for the controller again, since `gm` refers to the one that went with the old
  // scene.
  EXPECT_EQ(w.gm().winScore, 35);
}

TEST(Rematch, AcceptedAnswerCountsDownWithTicks) {
  auto world = ResultScreen(false);
  MatchWorld& w = *world;
  GameManager& gm = w.gm();
  int wait = 0;
  // Repeats the two draws of the answer in order: first the wait of 2 to 4 seconds, then 0 to 4,
  // where 3 and 4 accept. The last run is the one that succeeded, so `wait` holds the delay to
  // expect.
  engine::Random::Seed(SeedWhere([&] {
    wait = engine::Random::RangeInclusive(2, 4);
    return engine::Random::RangeInclusive(0, 4) >= 3;
  }));
  const int clicks = engine::AudioLog::Count("sound/button.wav");
  gm.Rematch();
  EXPECT_EQ(engine::AudioLog::Count("sound/button.wav"), clicks + 1);
  // With a wait of 3 the bubble is still hidden at 2.9 seconds and shown at 3.1; the buttons are
  // gone by 4.1.
  w.Seconds(wait - 0.1);
  EXPECT_FALSE(MatchWorld::Shown(gm.opponentDialogue));
  w.Seconds(0.2);
  EXPECT_TRUE(MatchWorld::Shown(gm.opponentDialogue));
  EXPECT_EQ(BubbleText(gm.opponentDialogue), "I want to play again!");
  EXPECT_TRUE(MatchWorld::Shown(gm.completeButtonsContainer));
  w.Seconds(1.0);
  EXPECT_FALSE(MatchWorld::Shown(gm.completeButtonsContainer));
  Countdown c = WatchCountdown(w);
  EXPECT_TRUE(c.reloaded);
  EXPECT_EQ(c.labels, (std::vector<std::string>{"04", "03", "02", "01", "00"}));
  EXPECT_EQ(c.ticks, 5) << "the fifth tick comes with the reload";
}

TEST(Rematch, RefusalIsFinal) {
  auto world = ResultScreen(false);
  MatchWorld& w = *world;
  GameManager& gm = w.gm();
  // Read before the request: a refusal shows the bubble with this text unchanged, while an
  // acceptance replaces it.
  const std::string sceneText = BubbleText(gm.opponentDialogue);
  int wait = 0;
  engine::Random::Seed(SeedWhere([&] {
    wait = engine::Random::RangeInclusive(2, 4);
    // The same two draws as for an acceptance, but 0, 1 and 2 refuse.
    return engine::Random::RangeInclusive(0, 4) <= 2;
  }));
  gm.Rematch();
  w.Seconds(wait + 0.1);
  EXPECT_TRUE(MatchWorld::Shown(gm.opponentDialogue));
  EXPECT_EQ(BubbleText(gm.opponentDialogue), sceneText);
  EXPECT_FALSE(gm.rematchButton->interactable);
  // Longer than the six seconds of the silent countdown, so a reload on that schedule would have
  // happened by now.
  w.Seconds(10);
  EXPECT_EQ(&w.gm(), &gm) << "no reload after a refusal";
  EXPECT_TRUE(MatchWorld::Shown(gm.completeButtonsContainer));
  EXPECT_FALSE(MatchWorld::Shown(gm.rematchWaitPanel));
}

TEST(Leaving, RestartReloadsAndTheMenuComesAfterTheOverlay) {
  MatchWorld w;
  w.Load("City");
  const int matches = Preferences::GetInt("PlayingFirstTime");
  w.gm().RestartGame();
  w.Frames(2);
  EXPECT_EQ(Preferences::GetInt("PlayingFirstTime"), matches + 1);
  EXPECT_EQ(w.world.ActiveSceneName(), "City");

  // Fetched only after the restart, which replaced the controller.
  GameManager& gm = w.gm();
  gm.GotoMainMenu();
  EXPECT_TRUE(MatchWorld::Shown(gm.loadingPanel));
  // 1.9 and then 2.1 seconds bracket the two seconds for which the overlay stays up.
  w.Seconds(1.9);
  EXPECT_EQ(w.world.ActiveSceneName(), "City");
  w.Seconds(0.2);
  EXPECT_EQ(w.world.ActiveSceneName(), "Menu");
  EXPECT_FALSE(w.HasManager()) << "the slot reads empty once its scene is gone";
}

TEST(Leaving, TheWayBackToTheMenuAsksForAnInterstitial) {
  MatchWorld w;
  game::AdNetworks::Install(w.world);
  w.Load("City");
  game::AdsInappManager* ads = game::AdsInappManager::instance.Get();
  ASSERT_NE(ads, nullptr);
  // Frames must run for the ad to become ready; it gets up to 30 seconds.
  for (int i = 0; i < 60 * 30 && !ads->IsInterstitialReady(); ++i) w.Frames(1);
  ASSERT_TRUE(ads->IsInterstitialReady());
  auto onScreen = [] {
    auto shown = game::AdNetworks::Simulator()->OnScreen();
    return shown ? std::string(sdk::FormatName(shown->format)) : std::string();
  };
  ASSERT_EQ(onScreen(), "");
  w.gm().GotoMainMenu();
  bool sawInterstitial = false;
  for (int i = 0; i < 60 * 10 && w.world.ActiveSceneName() != "Menu"; ++i) {
    w.Frames(1);
    // Sampled after each frame and kept once true, so an ad that closes before the menu appears
    // still counts.
    sawInterstitial |= onScreen() == "interstitial";
  }
  EXPECT_TRUE(sawInterstitial);
  EXPECT_EQ(w.world.ActiveSceneName(), "Menu");
  game::AdNetworks::Uninstall();
}

TEST(Leaving, NewSceneTakesTheSlot) {
  MatchWorld w;
  w.Load("City");
  // A Ref, not a plain pointer, because it reads empty once its object is destroyed and can still
  // be asked after the next load.
  engine::Ref<GameManager> city = &w.gm();
  w.Load("Beach");
  ASSERT_TRUE(w.HasManager());
  EXPECT_FALSE(city.Get()) << "the old controller is gone";
  EXPECT_TRUE(game::GameManager::instance == engine::Ref<GameManager>(&w.gm()));
  EXPECT_EQ(w.gm().gameObject()->name(), "GameManager");
}
