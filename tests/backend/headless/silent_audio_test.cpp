/*
 * Checks the audio backend that makes no sound but keeps the books a test or dump can read. Play
 * returns a handle, and the calls that pause, resume, stop or query one voice take that handle,
 * while the counts and the list of starts go by file path. A voice's place is measured against a
 * clock given to the constructor, so the pause test moves time by hand.
 */
#include "backend/headless/silent_audio.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace backend {
namespace {

TEST(SilentAudio, RecordsPlaysAndKeepsLoopsUntilStopped) {
  SilentAudio audio;
  int click1 = audio.Play("sound/click.wav", 1, false);
  int click2 = audio.Play("sound/click.wav", 1, false);
  int loop = audio.Play("sound/loop.wav", 0.5f, true);
  // Handles are positive and differ for each start, even of the same file, so two plays of one
  // click can be told apart.
  EXPECT_GT(click1, 0);
  EXPECT_NE(click1, click2);
  EXPECT_EQ(audio.PlayCount("sound/click.wav"), 2);
  EXPECT_EQ(audio.PlayCount("sound/loop.wav"), 1);
  EXPECT_EQ(audio.PlayCount("sound/none.wav"), 0);
  EXPECT_EQ(audio.Plays(), (std::deque<std::string>{"sound/click.wav", "sound/click.wav", "sound/loop.wav"}));
  EXPECT_FALSE(audio.IsPlaying(click1)) << "one-shots end at once";
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.SetVolume(loop, 0.25f);
  // The next line dereferences the result of Find, so the test has to stop here when the voice is
  // unknown.
  ASSERT_TRUE(audio.Find(loop));
  EXPECT_FLOAT_EQ(audio.Find(loop)->volume, 0.25f);
  EXPECT_EQ(audio.ActiveLoops(), (std::vector<std::string>{"sound/loop.wav"}));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_TRUE(audio.ActiveLoops().empty());
}

// A run of thousands of matches keeps what a dump needs (counts, live loops) and only the
// latest starts, not every sound it ever played.
TEST(SilentAudio, RemembersTheLatestStartsAndEveryCount) {
  SilentAudio audio;
  constexpr int kStarts = 100000;
  // Even k plays the coin and odd k the click, 50000 starts each. The last k is 99999, a click, so
  // after the music starts the click is the second to last entry.
  for (int k = 0; k < kStarts; ++k) audio.Play(k % 2 ? "sound/click.wav" : "sound/coin.wav", 1, false);
  const int loop = audio.Play("sound/music.wav", 1, true);
  EXPECT_EQ(audio.PlayCount("sound/click.wav"), kStarts / 2);
  EXPECT_EQ(audio.PlayCount("sound/coin.wav"), kStarts / 2);
  // The list of starts is cut to its newest kPlaysKept entries, while the counts above still cover
  // all 100000.
  ASSERT_EQ(audio.Plays().size(), SilentAudio::kPlaysKept);
  EXPECT_EQ(audio.Plays().back(), "sound/music.wav");
  EXPECT_EQ(audio.Plays()[audio.Plays().size() - 2], "sound/click.wav");
  EXPECT_EQ(audio.ActiveLoops(), (std::vector<std::string>{"sound/music.wav"}));
  EXPECT_TRUE(audio.IsPlaying(loop));
}

TEST(SilentAudio, RemembersTheGlobalPause) {
  SilentAudio audio;
  EXPECT_FALSE(audio.Paused());
  audio.SetPaused(true);
  EXPECT_TRUE(audio.Paused());
  audio.SetPaused(false);
  EXPECT_FALSE(audio.Paused());
}

TEST(SilentAudio, AVoiceHoldsItsPlaceWhileHeldOrGloballyPaused) {
  double now = 10;
  // The clock is captured by reference, so adding to now moves the backend's time. Starting at 10
  // shows that a place counts from Play and not from the clock's zero.
  SilentAudio audio([&now] { return now; });
  const int music = audio.Play("sound/music.wav", 1, true);
  struct Step {
    const char* what;
    std::function<void()> act;
    double seconds;  // clock advance after the act
    double place;    // the voice's place then
  };
  // Each step acts, lets the clock run, then compares the place. A voice advances only while
  // neither its own hold nor the global pause applies: 2 s played gives 2, the hold keeps it there
  // through 5 s and 1 s more, and resuming adds 1 to make 3. The global pause keeps 3 through 4 s
  // and 1 s, and the last half second gives 3.5.
  const Step steps[] = {
      {"plays", [] {}, 2, 2},
      {"held", [&] { audio.Pause(music); }, 5, 2},
      {"the global pause ending leaves it held", [&] { audio.SetPaused(true), audio.SetPaused(false); }, 1, 2},
      {"resumed", [&] { audio.Resume(music); }, 1, 3},
      {"globally paused", [&] { audio.SetPaused(true); }, 4, 3},
      {"a resume of a voice not held changes nothing", [&] { audio.Resume(music); }, 1, 3},
      {"the global pause ends", [&] { audio.SetPaused(false); }, 0.5, 3.5},
  };
  for (const Step& s : steps) {
    s.act();
    now += s.seconds;
    EXPECT_DOUBLE_EQ(audio.Position(music), s.place) << s.what;
    // A paused voice still counts as playing; only stopping it ends it.
    EXPECT_TRUE(audio.IsPlaying(music)) << s.what;
  }
  audio.Stop(music);
  EXPECT_EQ(audio.Position(music), -1);
  audio.Pause(12345);  // unknown voices are ignored
  audio.Resume(12345);
  EXPECT_EQ(audio.Position(12345), -1);
}

}  // namespace
}  // namespace backend
