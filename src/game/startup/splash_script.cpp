/*
 * Schedules a single scene change at start, delayed by the logoSeconds field.
 */
#include "game/startup/splash_script.h"

#include "engine/world.h"

namespace game {

void SplashScript::Start() {
  Invoke(
      "LoadNextScene", [this] { LoadNextScene(); }, logoSeconds);
}

void SplashScript::LoadNextScene() { engine::World::Get().LoadScene("SplashLoading"); }

}  // namespace game
