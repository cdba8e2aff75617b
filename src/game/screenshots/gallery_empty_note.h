#pragma once
// The gallery's word to a player who has no look kept yet: shown while the gallery is neither
// listing nor building and holds no thumbnail (a fresh game, or after deleting them all).
#include "engine/component.h"
#include "game/screenshots/gallery_manager.h"

namespace game {

class GalleryEmptyNote : public engine::Component {
  ENGINE_COMPONENT(GalleryEmptyNote)
 public:
  engine::Ref<GalleryManager> gallery;
  engine::Ref<engine::GameObject> note;

  void LateUpdate() override;  // after the gallery's work of this frame
  void Reflect(engine::FieldVisitor& v) override {
    v.Reference("gallery", gallery);
    v.Reference("note", note);
  }
};

}  // namespace game
