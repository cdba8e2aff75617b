// The sound and music switches: the menu's settings panel (SettingManager) and the match
// drawer (AnimationHandler), against a silent audio output that remembers what it was asked.
#include <gtest/gtest.h>

#include <functional>

#include "backend/headless/silent_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/preferences.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/music_controls.h"
#include "game/core/pref_keys.h"
#include "game/core/ui_kit.h"
#include "game/match/animation_handler.h"
#include "game/menu/main_menu_manager.h"
#include "game/menu/setting_manager.h"
#include "game/scenes/screens_ui.h"

namespace {
using engine::AudioListener;
using engine::GameObject;
using engine::Preferences;
using game::AnimationHandler;
using game::AudioManager;
using game::SettingManager;

// Runs the real audio manager in a small world with a silent output. Tests set preferences first
// and then call Panel() or Drawer(), because the stored switches are read when those components
// start.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The output has to be in place before the scene loads, since the music begins as the manager
    // wakes and that first start must be counted.
    world.SetAudio(&out);
    // Built as a scene, so the manager wakes complete (its music starts at once).
    world.SetBuildList({{"Settings", [this] {
                           AudioManager::Create();
                           canvas = game::ui::MakeCanvas("Canvas");
                         }}});
    world.LoadScene("Settings");
    Frames(1);
  }
  void Frames(int n) {
    // Time advances only through these steps, 60 to the second, so Frames(30) is exactly half a
    // second of music and positions can be checked to a millionth.
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60, {});
  }
  // The settings panel's frame with its switches, started.
  SettingManager* Panel() {
    GameObject* frame = game::ui::MakeNode(canvas, "Frame", {60, 250, 420, 460});
    game::screensui::BuildSettingsControls(frame, canvas);
    // The component starts during this frame; before it, the switches would not yet reflect the
    // preferences.
    Frames(1);
    return frame->GetComponent<SettingManager>();
  }
  // The match drawer, started.
  AnimationHandler* Drawer() {
    GameObject* bar = game::ui::MakeNode(canvas, "mainControlsPanel", {0, 0, 540, 100});
    game::screensui::BuildSettingsDrawer(bar);
    Frames(1);
    return bar->Find("SettingsDrawer")->GetComponent<AnimationHandler>();
  }
  engine::AudioSource* Music() { return AudioManager::GetMusicSource(); }
  // Counts starts of the music clip. Resuming a paused track adds nothing, so a value above 1
  // means that it was started again from the beginning.
  int MusicStarts() { return out.PlayCount(Music()->clip); }
  int Clicks() { return engine::AudioLog::Count(AudioManager::Current()->buttonClick); }
  // Looks at the object's own flag, not at its parents, and treats an empty reference as hidden.
  // The drawer's ban signs can therefore be checked while its panel is closed.
  static bool Shown(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
  engine::Button* MusicButtonOf(AnimationHandler* h) { return h->musicBan->GetComponentInParent<engine::Button>(); }
  // A second of music, `press` (off), two seconds of silence, `press` (on), half a second
  // more: the music goes on from where it was paused and never starts over.
  void ExpectMusicResumesWhereItWasPaused(const std::function<void()>& press) {
    // Positions are taken relative to this one because frames have already run while the controls
    // were built. From a start at t, the track is paused at t + 1, still stands there 120 frames
    // later, and reaches t + 1.5 at the end.
    const double start = Music()->time();
    Frames(60);
    const double before = Music()->time();
    EXPECT_NEAR(before, start + 1.0, 1e-6);
    press();
    EXPECT_FALSE(game::MusicPlaying(Music()));
    Frames(120);
    EXPECT_DOUBLE_EQ(Music()->time(), before) << "a paused track holds its place";
    press();
    EXPECT_TRUE(game::MusicPlaying(Music()));
    Frames(30);
    EXPECT_NEAR(Music()->time(), before + 0.5, 1e-6);
    // Counted since SetUp, so the helper suits only tests in which the music hasn't been restarted
    // before.
    EXPECT_EQ(MusicStarts(), 1);
  }

  // Declared before the world, so it is destroyed after it and the world never holds a pointer to
  // a dead output.
  backend::SilentAudio out;
  engine::World world;
  GameObject* canvas = nullptr;
};

TEST_F(SettingsTest, AFreshInstallShowsBothOnAndPlaysTheMusic) {
  ASSERT_TRUE(Music()->isPlaying());
  SettingManager* s = Panel();
  EXPECT_TRUE(Shown(s->offSoundButton));
  EXPECT_FALSE(Shown(s->onSoundButton));
  EXPECT_TRUE(Shown(s->offMusicButton));
  EXPECT_FALSE(Shown(s->onMusicButton));
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(game::MusicPlaying(Music()));
  EXPECT_EQ(MusicStarts(), 1);
}

TEST_F(SettingsTest, SoundOffPausesEverythingAndOnResumesTheMusicWhereItWas) {
  SettingManager* s = Panel();
  s->SoundButtonPressed();
  EXPECT_EQ(Preferences::GetInt(game::keys::kSound), 1);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_TRUE(out.Paused());
  EXPECT_TRUE(Shown(s->onSoundButton));
  EXPECT_FALSE(Shown(s->offSoundButton));
  // Turning sound off silences the music through the listener alone; the separate music switch is
  // not written.
  EXPECT_FALSE(Preferences::HasKey(game::keys::kMusic));
  s->SoundButtonPressed();
  EXPECT_EQ(Preferences::GetInt(game::keys::kSound), 0);
  EXPECT_FALSE(out.Paused());
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(MusicStarts(), 1);  // not started over
  EXPECT_EQ(Clicks(), 0);       // the panel is silent
}

TEST_F(SettingsTest, MusicOffAndOnByTheButtonGoesOnAtTheSamePosition) {
  SettingManager* s = Panel();
  // Runs twice, so the expected state is worked out from the preference before each press: first
  // from on to 1, then back to 0.
  ExpectMusicResumesWhereItWasPaused([s] {
    const bool wasOn = Preferences::GetInt(game::keys::kMusic) == 0;
    s->MusicButtonPressed();
    EXPECT_EQ(Preferences::GetInt(game::keys::kMusic), wasOn ? 1 : 0);
    EXPECT_EQ(Shown(s->onMusicButton), wasOn);
    EXPECT_EQ(Shown(s->offMusicButton), !wasOn);
    EXPECT_FALSE(AudioListener::pause());  // the other sounds go on
  });
  EXPECT_EQ(Clicks(), 0);
}

// Covers the other way of silencing music. The switches pause the track and keep its place, while
// ApplyMusic stops it, so the position is lost.
TEST_F(SettingsTest, ApplyMusicStopsTheMusicWhenSwitchedOffSoItLaterStartsOver) {
  auto* menu = world.FindRoot("Canvas")->AddComponent<game::MainMenuManager>();
  // A second of play moves the track away from 0; otherwise the position check below could not
  // tell a stop from a pause.
  Frames(60);
  // The preferences are written directly, past the buttons, so nothing changes until ApplyMusic
  // reads them.
  Preferences::SetInt(game::keys::kMusic, 1);
  Preferences::SetInt(game::keys::kSound, 1);
  menu->ApplyMusic();
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_FALSE(Music()->isPaused()) << "stopped, not paused";
  EXPECT_EQ(Music()->time(), 0);
  EXPECT_TRUE(AudioListener::pause());
  Frames(30);
  Preferences::SetInt(game::keys::kMusic, 0);
  Preferences::SetInt(game::keys::kSound, 0);
  menu->ApplyMusic();
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(MusicStarts(), 2) << "from the beginning";
  Frames(30);
  // 30 frames from the beginning give 0.5; a track resumed after its first second would stand at
  // 1.5.
  EXPECT_NEAR(Music()->time(), 0.5, 1e-6);
  menu->ApplyMusic();  // already playing: left alone
  EXPECT_EQ(MusicStarts(), 2);
}

// Unlike the drawer, the settings panel enforces the stored switches as it starts: it pauses the
// listener and stops the music that SetUp had running.
TEST_F(SettingsTest, StoredSwitchesAreAppliedWhenThePanelStartsAndMusicThenStartsOver) {
  Preferences::SetInt(game::keys::kSound, 1);
  Preferences::SetInt(game::keys::kMusic, 1);
  SettingManager* s = Panel();
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_TRUE(Shown(s->onSoundButton));
  EXPECT_TRUE(Shown(s->onMusicButton));
  s->MusicButtonPressed();
  // Sound is still off here, so the track counts as playing although the listener is paused.
  EXPECT_TRUE(game::MusicPlaying(Music()));
  EXPECT_EQ(MusicStarts(), 2);  // stopped by the panel, so it starts from the beginning
}

TEST_F(SettingsTest, ValuesOtherThanZeroAndOneLeaveTheSwitchAlone) {
  Preferences::SetInt(game::keys::kSound, 5);
  Preferences::SetInt(game::keys::kMusic, -1);
  SettingManager* s = Panel();
  // Which button shows for such values is not laid down, so the test records what is there and
  // only demands that the presses don't change it.
  const bool soundShown = Shown(s->offSoundButton), musicShown = Shown(s->offMusicButton);
  s->SoundButtonPressed();
  s->MusicButtonPressed();
  AnimationHandler* d = Drawer();
  d->SoundButtonPressed();
  d->MusicButtonPressed();
  EXPECT_EQ(Preferences::GetInt(game::keys::kSound), 5);
  EXPECT_EQ(Preferences::GetInt(game::keys::kMusic), -1);
  EXPECT_EQ(Shown(s->offSoundButton), soundShown);
  EXPECT_EQ(Shown(s->offMusicButton), musicShown);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(game::MusicPlaying(Music()));
}

TEST_F(SettingsTest, TheDrawerOnlyDrawsTheStoredSwitchesWhenItStarts) {
  Preferences::SetInt(game::keys::kSound, 1);
  Preferences::SetInt(game::keys::kMusic, 1);
  AnimationHandler* d = Drawer();
  EXPECT_TRUE(Shown(d->soundBan));
  EXPECT_TRUE(Shown(d->musicBan));
  // The music button follows the sound switch: while the stored sound is off it can't be pressed,
  // even right after the start.
  EXPECT_FALSE(MusicButtonOf(d)->interactable);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(SettingsTest, SoundOffInTheDrawerDisablesItsMusicButtonUntilSoundIsOnAgain) {
  AnimationHandler* d = Drawer();
  EXPECT_FALSE(Shown(d->soundBan));
  EXPECT_FALSE(Shown(d->musicBan));
  d->SoundButtonPressed();
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Shown(d->soundBan));
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(Preferences::GetInt(game::keys::kSound), 1);
  EXPECT_FALSE(MusicButtonOf(d)->interactable);
  // The panel is inactive until the drawer opens. Opening it first means the click is refused
  // because the button is disabled and not because it is hidden.
  d->OpenDrawer();
  Frames(15);
  MusicButtonOf(d)->Click();  // ignored
  EXPECT_FALSE(Preferences::HasKey(game::keys::kMusic));
  d->SoundButtonPressed();
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(MusicButtonOf(d)->interactable);
  // Sound off, opening the drawer and sound on again make three clicks; the ignored music press
  // made none.
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(SettingsTest, TheDrawersMusicButtonPausesAndResumesAtTheSamePositionWithAClick) {
  AnimationHandler* d = Drawer();
  d->OpenDrawer();
  Frames(15);
  ExpectMusicResumesWhereItWasPaused([this, d] {
    const bool wasOn = Preferences::GetInt(game::keys::kMusic) == 0;
    MusicButtonOf(d)->Click();
    EXPECT_EQ(Shown(d->musicBan), wasOn);
    EXPECT_EQ(Preferences::GetInt(game::keys::kMusic), wasOn ? 1 : 0);
  });
  // One click for opening the drawer and one for each of the two music presses.
  EXPECT_EQ(Clicks(), 3);
}

TEST_F(SettingsTest, OpeningAndClosingTheDrawerTogglesOpenAndSwapsItsButtons) {
  AnimationHandler* d = Drawer();
  GameObject* panel = d->gameObject()->Find("DrawerPanel");
  EXPECT_FALSE(panel->activeSelf());
  d->OpenDrawer();
  EXPECT_TRUE(d->animator->GetBool("Open"));
  EXPECT_FALSE(Shown(d->openDrawer));
  EXPECT_TRUE(Shown(d->closeDrawer));
  // The buttons swap at once, but the panel follows the animator, so it is given half a second
  // before its state is checked, both on opening and on closing.
  Frames(30);
  EXPECT_TRUE(panel->activeSelf());
  d->CloseDrawer();
  EXPECT_FALSE(d->animator->GetBool("Open"));
  EXPECT_TRUE(Shown(d->openDrawer));
  EXPECT_FALSE(Shown(d->closeDrawer));
  Frames(30);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingsTest, TheDrawersMenuButtonDoesNothingWithoutAMatch) {
  AnimationHandler* d = Drawer();
  GameObject* menu = d->gameObject()->Find("DrawerPanel/DrawerGotoMainMenu");
  ASSERT_TRUE(menu);
  // The menu button carries an AnimationHandler of its own, told apart from the drawer's by
  // selectType, and the call goes to that one.
  auto* exit = menu->GetComponent<AnimationHandler>();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->selectType, AnimationHandler::Type::ExitGameSystem);
  exit->GotoMainMenu();
  Frames(2);
  EXPECT_EQ(world.ActiveSceneName(), "Settings");
  // The scene name alone would not reveal a load that has been requested but not yet carried out.
  EXPECT_FALSE(world.LoadPending());
}

}  // namespace
