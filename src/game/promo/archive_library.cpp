#include "game/promo/archive_library.h"

#include "engine/shared_library.h"

namespace game::promo {

const ArchiveFunctions* Archive() {
  static const ArchiveFunctions* loaded = []() -> const ArchiveFunctions* {
    static ArchiveFunctions f;
    engine::SharedLibrary lib("libarchive.so.13", "scene bundles");
#define X(name) lib.Find(f.name, "archive_" #name);
    DRESSUP_ARCHIVE_FUNCTIONS(X)
#undef X
    return lib.Ok() ? &f : nullptr;
  }();
  return loaded;
}

}  // namespace game::promo
