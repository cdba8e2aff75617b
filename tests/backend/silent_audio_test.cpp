/*
 * Checks the audio backend that makes no sound but keeps a record of its calls. Play adds the path
 * to a history in call order, and only looping voices stay playing, until Stop ends them.
 */
#include "backend/headless/silent_audio.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

TEST(SilentAudio, RecordsPlaysAndKeepsLoopsUntilStopped) {
  SilentAudio audio;
  int click1 = audio.Play("sound/click.wav", 1, false);
  int click2 = audio.Play("sound/click.wav", 1, false);
  int loop = audio.Play("sound/loop.wav", 0.5f, true);
  EXPECT_GT(click1, 0);
  EXPECT_NE(click1, click2);
  EXPECT_EQ(audio.PlayCount("sound/click.wav"), 2);
  EXPECT_EQ(audio.PlayCount("sound/loop.wav"), 1);
  EXPECT_EQ(audio.PlayCount("sound/none.wav"), 0);
  EXPECT_EQ(audio.Plays(), (std::vector<std::string>{"sound/click.wav", "sound/click.wav", "sound/loop.wav"}));
  EXPECT_FALSE(audio.IsPlaying(click1)) << "one-shots end at once";
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.SetVolume(loop, 0.25f);
  // Find's result is tested first because the next line dereferences it, and a null there would
  // end the whole test run.
  ASSERT_TRUE(audio.Find(loop));
  EXPECT_FLOAT_EQ(audio.Find(loop)->volume, 0.25f);
  EXPECT_EQ(audio.ActiveLoops(), (std::vector<std::string>{"sound/loop.wav"}));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  EXPECT_TRUE(audio.ActiveLoops().empty());
}

TEST(SilentAudio, RemembersTheGlobalPause) {
  SilentAudio audio;
  // A fresh object starts unpaused.
  EXPECT_FALSE(audio.Paused());
  audio.SetPaused(true);
  EXPECT_TRUE(audio.Paused());
  audio.SetPaused(false);
  EXPECT_FALSE(audio.Paused());
}

}  // namespace
}  // namespace backend
