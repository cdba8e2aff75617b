/*
 * Builds the launch, loading and quit scenes, each around one root object that carries the scene's
 * controlling component. The first two share a backdrop, to which the loading scene adds a spinner
 * and text; the quit scene has no canvas.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/ui_kit.h"
#include "game/scenes/scene_builders.h"
#include "game/startup/quit_manager.h"
#include "game/startup/splash_loading_manager.h"
#include "game/startup/splash_script.h"

namespace game {
using namespace engine;

namespace {
GameObject* SplashCanvas(const std::string& controllerName) {
  GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, "art/ui/splash_bg.png");
  ui::MakeImage(canvas, "Logo", {50, 250, 440, 300}, "art/ui/logo.png")->preserveAspect = true;
  GameObject::Create(controllerName);
  return canvas;
}
}  // namespace

void BuildLaunchScene() {
  // SplashCanvas returns the canvas, not the controller object, so that is fetched by name; both
  // strings must stay equal.
  SplashCanvas("SplashScript");
  World::Get().FindRoot("SplashScript")->AddComponent<SplashScript>();
}

void BuildSplashLoadingScene() {
  GameObject* canvas = SplashCanvas("SplashLoadingManager");
  ui::MakeImage(canvas, "Spinner", {230, 700, 80, 80}, "art/ui/spinner.png")->preserveAspect = true;
  ui::MakeText(canvas, "LoadingText", {0, 790, 540, 50}, "Loading...", 30);
  World::Get().FindRoot("SplashLoadingManager")->AddComponent<SplashLoadingManager>();
}

void BuildQuitScene() { GameObject::Create("QuitManager")->AddComponent<QuitManager>(); }

}  // namespace game
