/*
 * Fills the table of libarchive functions by name from the shared library.
 */
#include "game/promo/archive_library.h"

#include "engine/shared_library.h"

namespace game::promo {

const ArchiveFunctions* Archive() {
  return engine::LoadFunctions<ArchiveFunctions>("libarchive.so.13", "scene bundles",
                                                 [](engine::SharedLibrary& lib, ArchiveFunctions& f) {
// For entry_new this looks up "archive_entry_new" and stores it in f.entry_new.
#define X(name) lib.Find(f.name, "archive_" #name);
                                                   DRESSUP_ARCHIVE_FUNCTIONS(X)
#undef X
                                                 });
}

}  // namespace game::promo
