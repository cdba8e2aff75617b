// The audio manager: effects, the one looping cue, the global pause, the music from creation,
// started once however many copies scene loads make.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"

using engine::AudioListener;
using engine::AudioLog;
using engine::World;
using game::AudioManager;

namespace {
// Drives the audio manager through its static calls in a world stepped by hand at 60 frames a
// second, and checks the result on the audio sources, the global pause flag and the log of started
// clips. Most tests call Start first, which loads a scene that creates a manager; the others set
// up their own scenes to cover creation at run time, stored switches and a missing manager. Delays
// are measured in stepped frames, so no test depends on real time.
constexpr double kFrame = 1.0 / 60;

class AudioManagerTest : public ::testing::Test {
 protected:
  // A world whose two scenes each carry a manager copy, with the first scene loaded.
  void Start() {
    // The builder runs again on each load, so going back to a scene makes another copy of the
    // manager.
    world.SetBuildList({{"One", [] { AudioManager::Create(); }}, {"Two", [] { AudioManager::Create(); }}});
    world.LoadScene("One");
    Frames(1);
  }
  void Frames(int n) {
    // Time moves only here: n frames advance the world by n/60 of a second.
    for (int k = 0; k < n; ++k) world.Step(kFrame, {});
  }
  World world;
};
}  // namespace

TEST_F(AudioManagerTest, EachEffectPlaysItsOwnClipAndOverlaps) {
  Start();
  struct Case {
    void (*play)();
    // A pointer to member lets the expected path be read from the live manager, so the table holds
    // no file names that could go stale.
    std::string AudioManager::*clip;
  };
  const Case cases[] = {
      {AudioManager::PlayButtonSound, &AudioManager::buttonClick},
      {AudioManager::PlayGlitterSound, &AudioManager::glitterSound},
      {AudioManager::PlayPopupSound, &AudioManager::popUp},
      {AudioManager::PlayFailSound, &AudioManager::fail},
      {AudioManager::PlayPositiveSound, &AudioManager::positiveSound},
      {AudioManager::PlayVictorSound, &AudioManager::victory},
      {AudioManager::PlayDingSound, &AudioManager::ding},
      {AudioManager::PlayTimeCounterSound, &AudioManager::timeCounter},
      {AudioManager::PlayThrowSound, &AudioManager::throwClip},
  };
  AudioManager* m = AudioManager::Current();
  ASSERT_NE(m, nullptr);
  for (const Case& c : cases) {
    const std::string clip = m->*(c.clip);
    ASSERT_TRUE(clip.starts_with("sound/")) << clip;
    c.play();
    c.play();  // the same frame: both sound, the second does not cut the first
    // The count is exact, so two effects sharing one clip would fail too: the later one would find
    // 4.
    EXPECT_EQ(AudioLog::Count(clip), 2) << clip;
  }
  EXPECT_FALSE(m->audioSource->isPlaying()) << "one-shots leave the source itself idle";
}

TEST_F(AudioManagerTest, LoopStartsAfterItsDelayAndOnlyOneLoopSounds) {
  Start();
  AudioManager* m = AudioManager::Current();
  engine::AudioSource* loop = m->loopAudioSource.Get();
  AudioManager::PlayMatchMakingSoundLoop(true, 0.5f);
  Frames(20);  // a third of a second
  EXPECT_FALSE(loop->isPlaying());
  // Now 40 frames have passed, 40/60 = 0.67 seconds, which is beyond the 0.5 second delay.
  Frames(20);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_EQ(loop->clip, m->matchMaking);
  EXPECT_TRUE(loop->loop);

  AudioManager::PlayModeSelectionSoundLoop(true, 0);  // replaces the clip on the shared source
  Frames(1);  // even a zero delay is waited out: the loop starts on the next frame
  EXPECT_EQ(loop->clip, m->modeSelection);
  EXPECT_TRUE(loop->isPlaying());

  // Unlike a start, a stop acts inside the call: the source is idle and its clip cleared with no
  // frame stepped in between.
  AudioManager::PlayModeSelectionSoundLoop(false, 0);
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_EQ(loop->clip, "");
}

TEST_F(AudioManagerTest, StopDoesNotCancelAStartStillWaiting) {
  Start();
  engine::AudioSource* loop = AudioManager::Current()->loopAudioSource.Get();
  AudioManager::PlayMatchMakingSoundLoop(true, 0.5f);
  // Nothing is playing yet, so this has no visible effect, and the start requested above still
  // fires after its half second. A caller cannot rely on a stop to cancel a start that is still
  // waiting.
  AudioManager::PlayMatchMakingSoundLoop(false, 0);
  EXPECT_FALSE(loop->isPlaying());
  Frames(40);
  EXPECT_TRUE(loop->isPlaying());
}

TEST_F(AudioManagerTest, PendingLoopCarriesOnAcrossASceneLoad) {
  Start();
  AudioManager::PlayMatchMakingSoundLoop(true, 0.5f);
  world.LoadScene("Two");
  Frames(40);
  // The manager is looked up again after the load, so this checks the loop source of whichever
  // copy is current once both scenes have made one.
  EXPECT_TRUE(AudioManager::Current()->loopAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, MasterPauseSilencesEverythingAndResumes) {
  Start();
  AudioManager::MuteMasterSound();
  EXPECT_TRUE(AudioListener::pause());
  AudioManager::PlayMasterSound();
  EXPECT_FALSE(AudioListener::pause());
}

// Which copy survives is the persistent managers' table (tests/game/scenes).
TEST_F(AudioManagerTest, TheMusicStartsOnceAndLaterCopiesNeverRestartIt) {
  Start();
  engine::AudioSource* music = AudioManager::GetMusicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  // With the load in Start, these three make four manager creations in one world, yet the music
  // clip may be logged once only.
  for (const char* scene : {"Two", "One", "Two"}) {
    world.LoadScene(scene);
    Frames(2);
  }
  EXPECT_EQ(AudioLog::Count(music->clip), 1) << "later copies never restart the music";
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, RegistersWhenCreatedBeforeAnyFrame) {
  world.SetBuildList({{"One", [] {}}});
  // An empty scene is loaded and stepped first, so the manager below is created outside any scene
  // load, and no frame runs between its creation and the check.
  world.LoadScene("One");
  world.Step(kFrame, {});
  EXPECT_EQ(AudioManager::Current(), nullptr);
  AudioManager::Create();  // made at run time: Awake runs at once
  EXPECT_NE(AudioManager::Current(), nullptr);
}

TEST(AudioManagerSwitches, StoredSwitchesHoldFromCreation) {
  struct Case {
    int sound, music;
    bool paused, musicPlaying;
  };
  // Only the value 1 switches something off: Sound 1 pauses all audio and Music 1 keeps the music
  // from starting. The last row shows that 2 acts like 0. With Sound 1 and Music 0 the source
  // still reports playing, because the pause is a separate global flag.
  const Case cases[] = {
      {0, 0, false, true}, {0, 1, false, false}, {1, 0, true, true}, {1, 1, true, false}, {2, 2, false, true}};
  for (const Case& c : cases) {
    World w;  // a fresh store, audio not paused
    // Both switches are stored before the scene is loaded, since they must already hold for the
    // manager that the load creates.
    engine::Preferences::SetInt("Sound", c.sound);
    engine::Preferences::SetInt("Music", c.music);
    w.SetBuildList({{"One", [] { AudioManager::Create(); }}});
    w.LoadScene("One");
    w.Step(kFrame, {});
    EXPECT_EQ(AudioListener::pause(), c.paused) << c.sound << c.music;
    ASSERT_NE(AudioManager::GetMusicSource(), nullptr);
    EXPECT_EQ(AudioManager::GetMusicSource()->isPlaying(), c.musicPlaying) << c.sound << c.music;
  }
}

TEST_F(AudioManagerTest, StaticCallsWithoutAManagerDoNothing) {
  world.SetBuildList({{"Empty", [] {}}});
  world.LoadScene("Empty");
  Frames(1);
  ASSERT_EQ(AudioManager::Current(), nullptr);
  AudioManager::PlayButtonSound();
  AudioManager::PlayPopupSound();
  AudioManager::PlayMatchMakingSoundLoop(true, 0);
  AudioManager::PlayModeSelectionSoundLoop(false, 0);
  AudioManager::MuteMasterSound();
  // The mute is dropped as well when there is no manager, so the global flag stays false.
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(AudioManager::GetMusicSource(), nullptr);
  EXPECT_TRUE(AudioLog::All().empty());
}
