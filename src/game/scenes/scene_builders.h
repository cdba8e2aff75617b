#pragma once
// The code that assembles each scene of the build list. Every builder but the quit scene's
// also makes the persistent managers (the first copy of each wins, later copies destroy
// themselves), so any scene can be opened directly by tools and tests.
#include <string>
#include <vector>

#include "engine/world.h"

namespace game {

// Scene names and their fixed build indices. The quit scene must stay at index 9.
inline constexpr const char* kLaunchScene = "Launch";
inline constexpr int kQuitSceneIndex = 9;

// The build list, in build-index order.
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
