#pragma once
// The slide-out drawer of the match scenes. With the sound type it holds the sound and music
// buttons with their crossed-out overlays; with the exit type it is the drawer's way back to
// the menu. The drawer clicks on every press, only draws the stored switches when it starts,
// and while sound is off its music button ignores presses.
#include "engine/component.h"
#include "engine/render/effects.h"

namespace game {

class AnimationHandler : public engine::Component {
  ENGINE_COMPONENT(AnimationHandler)
 public:
  enum class Type { SoundSytem = 0, ExitGameSystem = 1 };

  Type selectType = Type::SoundSytem;
  engine::Ref<engine::Animator> animator;       // slides the drawer by its "Open" parameter
  engine::Ref<engine::GameObject> openDrawer;   // the button that opens the drawer
  engine::Ref<engine::GameObject> closeDrawer;  // the button that closes it
  engine::Ref<engine::GameObject> musicBan;     // overlay on the music button (a button at or above it)
  engine::Ref<engine::GameObject> soundBan;     // overlay on the sound button

  void Start() override;  // GetDisplay for the sound type
  void Reflect(engine::FieldVisitor& v) override;

  void OpenDrawer();
  void CloseDrawer();
  // Draws the stored switches (overlays, the music button's state); the audio is not touched.
  void GetDisplay();
  void SoundButtonPressed();
  void MusicButtonPressed();
  // The drawer's menu button: the match's own way back to the menu.
  void GotoMainMenu();

 private:
  void SetMusicButtonInteractable(bool on);
};

}  // namespace game
