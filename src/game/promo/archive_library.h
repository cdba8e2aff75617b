#pragma once
// libarchive, opened when the first scene bundle is read or written (engine/shared_library.h):
// the functions the bundle reader and writer call.
#include <archive.h>
#include <archive_entry.h>

namespace game::promo {

// clang-format off
#define DRESSUP_ARCHIVE_FUNCTIONS(X)                                                           \
  X(entry_filetype) X(entry_free) X(entry_hardlink) X(entry_is_encrypted) X(entry_new)         \
  X(entry_pathname) X(entry_set_filetype) X(entry_set_hardlink) X(entry_set_mtime)             \
  X(entry_set_pathname) X(entry_set_perm) X(entry_set_rdev) X(entry_set_size)                  \
  X(entry_set_symlink) X(entry_size) X(entry_size_is_set) X(entry_symlink) X(error_string)     \
  X(read_data) X(read_free) X(read_new) X(read_next_header) X(read_open_memory)                \
  X(read_support_filter_gzip) X(read_support_format_tar) X(read_support_format_zip)            \
  X(write_close) X(write_data) X(write_free) X(write_header) X(write_new) X(write_open)        \
  X(write_set_bytes_in_last_block) X(write_set_format_pax_restricted) X(write_set_format_zip)
// clang-format on

struct ArchiveFunctions {
#define X(name) decltype(&::archive_##name) name = nullptr;
  DRESSUP_ARCHIVE_FUNCTIONS(X)
#undef X
};

// The library's functions, loaded on first use; null (logged once) when it cannot be loaded.
const ArchiveFunctions* Archive();

}  // namespace game::promo
