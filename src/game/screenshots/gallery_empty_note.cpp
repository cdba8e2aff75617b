/*
 * Each frame, shows the note only while a gallery exists, is idle, has no loading indicator up and
 * holds no thumbnails.
 */
#include "game/screenshots/gallery_empty_note.h"

#include "engine/game_object.h"

namespace game {

void GalleryEmptyNote::LateUpdate() {
  const GalleryManager* g = gallery.Get();
  const engine::GameObject* loading = g ? g->galleryLoading.Get() : nullptr;
  const bool empty = g && !g->Busy() && !(loading && loading->activeSelf()) && g->ThumbnailCount() == 0;
  engine::SetActive(note, empty);
}

}  // namespace game
