// libarchive, linked into the web build, under the name the scene bundles open it by.
#include <archive.h>
#include <archive_entry.h>

#include "engine/shared_library.h"
#include "game/promo/archive_library.h"

namespace {
#define X(name) {"archive_" #name, reinterpret_cast<void*>(&::archive_##name)},
const engine::StaticLibrary archive("libarchive.so.13", {DRESSUP_ARCHIVE_FUNCTIONS(X)});
#undef X
}  // namespace
