#pragma once
// The code that assembles each scene of the build list. The build list starts every scene
// but the quit scene with the persistent managers (the first copy of each wins, later copies
// destroy themselves), so any scene can be opened directly by tools and tests.
#include <string>
#include <vector>

#include "engine/world.h"

namespace game {

inline constexpr const char* kLaunchScene = "Launch";

// The build list, in build-index order; the quit scene at kQuitSceneIndex (core/quit_scene.h).
std::vector<engine::SceneEntry> BuildList();

void BuildLaunchScene();
void BuildSplashLoadingScene();
void BuildQuitScene();
void BuildMenuScene(bool tutorial);              // "Menu" and "TutorialMenu"
void BuildMatchScene(const std::string& theme);  // "City", "Indian", "Beach", "Party", "Casual"
void BuildTutorialPartyScene();                  // "TutorialParty"
void BuildBundleLoaderScene();                   // "BundleLoader": the remote scene bundle

// Makes the five persistent managers (audio, popup, store, ads, cross-promotion).
void CreatePersistentManagers();

}  // namespace game
