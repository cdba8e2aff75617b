#include "game/scenes/scene_builders.h"

namespace game {

void CreatePersistentManagers() {
  // Each area adds its manager here; each keeps the first copy and destroys later ones.
}

}  // namespace game
