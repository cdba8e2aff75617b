/*
 * Checks SdlAudio through the integer voice ids that Play returns: a positive id names a started
 * voice, and 0 means nothing was started. The fixture chooses SDL's driver through the environment
 * before a test constructs its SdlAudio, an order each test needs because SDL reads the variable
 * when audio is opened. Effects overlap, while a second play of the music clip ends the first.
 * Failures must not stop the game, so they are judged by a 0 result and by counting the messages
 * held in a LogCapture.
 */
#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
#include "backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "content_fixture.h"
#include "engine/log.h"

namespace backend {
namespace {

// Runs with the dummy audio driver, which opens like a real device and mixes in a thread.
class SdlAudioTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // The last argument overwrites a driver already set in the environment, so the tests do not
    // open the machine's own sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteWav("sound/click.wav", 2.0);
    WriteWav("sound/music/theme.wav", 2.0);
  }
};

TEST_F(SdlAudioTest, PlaysSeveralEffectsAtOnceAndStopsThem) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  int a = audio.Play("sound/click.wav", 1, false);
  int b = audio.Play("sound/click.wav", 0.5f, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(audio.IsPlaying(a)) << "a second effect does not cut the first";
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.SetVolume(a, 0.2f);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.Stop(a);  // stopping twice is harmless
  audio.Stop(12345);
  EXPECT_FALSE(audio.IsPlaying(12345));
}

TEST_F(SdlAudioTest, LoopsMusicAndGlobalPauseKeepsVoicesAlive) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  int music = audio.Play("sound/music/theme.wav", 0.8f, true);
  int loop = audio.Play("sound/click.wav", 1, true);
  ASSERT_GT(music, 0);
  ASSERT_GT(loop, 0);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.IsPlaying(music)) << "paused voices resume where they were";
  EXPECT_TRUE(audio.IsPlaying(loop));
  // A play during the global pause still gets an id of its own.
  int during = audio.Play("sound/click.wav", 1, false);
  EXPECT_GT(during, 0);
  audio.SetPaused(false);
  EXPECT_TRUE(audio.IsPlaying(music));
  // A new music clip replaces the old one.
  int next = audio.Play("sound/music/theme.wav", 1, true);
  EXPECT_TRUE(audio.IsPlaying(next));
  EXPECT_FALSE(audio.IsPlaying(music));
  audio.Stop(next);
  EXPECT_FALSE(audio.IsPlaying(next));
}

TEST_F(SdlAudioTest, MissingOrBrokenSoundsLogOnceAndStaySilent) {
  WriteBytes("sound/broken.wav", "RIFF nonsense");
  SdlAudio audio;
  engine::LogCapture log;
  // Three rounds ask for each path three times, yet each count below must be 1: the failure is
  // reported at the first request only.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.Play("sound/missing.wav", 1, false), 0);
    EXPECT_EQ(audio.Play("sound/broken.wav", 1, false), 0);
    EXPECT_EQ(audio.Play("sound/music/missing.ogg", 1, true), 0);
    EXPECT_EQ(audio.Play("../../etc/passwd", 1, false), 0);
  }
  EXPECT_EQ(log.Count("sound/missing.wav"), 1);
  EXPECT_EQ(log.Count("sound/broken.wav"), 1);
  EXPECT_EQ(log.Count("sound/music/missing.ogg"), 1);
  EXPECT_EQ(log.Count("../../etc/passwd"), 1);
}

TEST_F(SdlAudioTest, WithoutADeviceItLogsOnceAndRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Made before the SdlAudio, so that a message logged while its constructor fails to open the
  // device is counted too.
  engine::LogCapture log;
  {
    SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(audio.Play("sound/click.wav", 1, false), 0);
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.SetPaused(true);
    audio.Stop(1);
    audio.SetVolume(1, 0.5f);
  }
  EXPECT_EQ(log.Count("audio:"), 1);
  // The environment belongs to the whole process and outlives this test.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace backend
#endif  // DRESSUP_HAVE_SDL
