#pragma once
// The quit scene is the one scene addressed by a fixed build index: leaving the game loads the
// scene at this index (MainMenuManager::ExitGame), and the build list puts the quit scene here
// whatever the other entries are.
namespace game {

inline constexpr int kQuitSceneIndex = 9;

}  // namespace game
