#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
#include "backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "content_fixture.h"
#include "engine/log.h"

namespace backend {
namespace {

// Runs with the dummy audio driver, which opens like a real device and mixes in a thread.
class SdlAudioTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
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

// Waits (the dummy device mixes in real time on its own thread) until `voice` has played past
// `place`; false after two seconds.
bool PlaysPast(SdlAudio& audio, int voice, double place) {
  for (int k = 0; k < 200; ++k) {
    if (audio.Position(voice) > place) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(SdlAudioTest, APausedVoiceHoldsItsPlaceAndResumesFromIt) {
  SdlAudio audio;
  ASSERT_TRUE(audio.HasDevice());
  for (const char* clip : {"sound/click.wav", "sound/music/theme.wav"}) {
    SCOPED_TRACE(clip);
    const int voice = audio.Play(clip, 1, true);
    ASSERT_GT(voice, 0);
    ASSERT_TRUE(PlaysPast(audio, voice, 0.05));
    audio.Pause(voice);
    const double held = audio.Position(voice);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "held, not ended";
    // The global pause and its end leave a held voice where it is.
    audio.SetPaused(true);
    audio.SetPaused(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(audio.Position(voice), held);
    audio.Resume(voice);
    ASSERT_TRUE(PlaysPast(audio, voice, held));
    EXPECT_LT(audio.Position(voice), held + 1.0) << "went on from its place, did not start over";
    audio.Stop(voice);
    EXPECT_EQ(audio.Position(voice), -1);
  }
  audio.Pause(12345);  // unknown voices are ignored
  audio.Resume(12345);
  EXPECT_EQ(audio.Position(12345), -1);
}

// The device opens on a thread of its own; whatever is asked first, before it is ready, acts
// on the opened device: a pause asked first holds the voices started after it, and a voice
// started first plays (and is held by the pause after it).
TEST_F(SdlAudioTest, CallsMadeWhileTheDeviceOpensActOnTheOpenedDevice) {
  for (const char* clip : {"sound/click.wav", "sound/music/theme.wav"}) {
    for (const bool pauseFirst : {true, false}) {
      SCOPED_TRACE(std::string(clip) + (pauseFirst ? ", pause first" : ", play first"));
      SdlAudio audio;
      if (pauseFirst) audio.SetPaused(true);
      const int voice = audio.Play(clip, 1, false);
      ASSERT_GT(voice, 0);
      if (!pauseFirst) audio.SetPaused(true);
      const double held = audio.Position(voice);
      std::this_thread::sleep_for(std::chrono::milliseconds(120));
      EXPECT_DOUBLE_EQ(audio.Position(voice), held) << "nothing mixed while paused";
      EXPECT_TRUE(audio.IsPlaying(voice));
      audio.SetPaused(false);
      EXPECT_TRUE(PlaysPast(audio, voice, held));
    }
  }
}

// A loop asked for before it can start (the device still opening, its sound still loading
// ahead) has its voice at once; what is asked of that voice meanwhile holds when it starts.
TEST_F(SdlAudioTest, ALoopAskedForBeforeItCanStartKeepsWhatWasAskedOfItMeanwhile) {
  WriteWav("sound/long_loop.wav", 20.0);  // loaded ahead first, the longest
  for (const char* clip : {"sound/long_loop.wav", "sound/click.wav"}) {
    SCOPED_TRACE(clip);
    SdlAudio audio;
    const int held = audio.Play(clip, 1, true);
    const int stopped = audio.Play(clip, 1, true);
    const int playing = audio.Play(clip, 0.5f, true);
    ASSERT_GT(held, 0);
    ASSERT_GT(stopped, 0);
    ASSERT_GT(playing, 0);
    EXPECT_TRUE(audio.IsPlaying(held));
    audio.Pause(held);
    audio.Stop(stopped);
    audio.SetVolume(playing, 0.8f);
    EXPECT_FALSE(audio.IsPlaying(stopped));
    audio.Update();
    ASSERT_TRUE(PlaysPast(audio, playing, 0.05));
    EXPECT_FALSE(audio.IsPlaying(stopped)) << "stopped before it started: never plays";
    EXPECT_TRUE(audio.IsPlaying(held));
    EXPECT_LE(audio.Position(held), 0.0) << "paused before it started: waits at its start";
    audio.Resume(held);
    EXPECT_TRUE(PlaysPast(audio, held, 0.05));
  }
}

TEST_F(SdlAudioTest, MissingOrBrokenSoundsLogOnceAndStaySilent) {
  WriteBytes("sound/broken.wav", "RIFF nonsense");
  SdlAudio audio;
  engine::LogCapture log;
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

// The effects are loaded ahead on a thread of their own; the output may go, or play any of
// them, while that is under way.
TEST_F(SdlAudioTest, EffectsLoadingAheadArePlayableAtOnceAndGoWithTheOutput) {
  for (int i = 0; i < 8; ++i) WriteWav("sound/effect" + std::to_string(i) + ".wav", 0.5 + 0.25 * i);
  for (int round = 0; round < 3; ++round) {
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    if (round == 0) continue;  // gone while loading
    for (int i = round == 1 ? 7 : 0; i < 8; ++i) {
      const int voice = audio.Play("sound/effect" + std::to_string(i) + ".wav", 1, false);
      EXPECT_GT(voice, 0) << i;
      EXPECT_TRUE(audio.IsPlaying(voice)) << i;
    }
  }  // leaks and races show under the sanitizers
}

TEST_F(SdlAudioTest, WithoutADeviceItLogsOnceAndRunsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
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
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace backend
#endif  // DRESSUP_HAVE_SDL
