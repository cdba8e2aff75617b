#pragma once
// The PNG check of the gallery's files (ScreenshotFiles::CheckPng), made once per file: each
// result is remembered with the file's size and modification time and given again while both
// stay the same, so opening the gallery again reads no file whole. Safe on any thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math_types.h"

namespace game {

class PngCheckMemo {
 public:
  struct Result {
    bool ok = false;      // a whole PNG picture
    engine::Vec2 size;    // its pixel size when ok
    std::string problem;  // why not, when not ok
  };

  // The check of `path`: remembered when the file is as it was at its last check, else made now.
  Result Check(const std::filesystem::path& path);
  // Forgets the files of `folder` whose names are not in `names` (deleted or renamed since).
  void KeepOnly(const std::filesystem::path& folder, const std::vector<std::string>& names);
  // Files remembered.
  size_t Size() const;
  // Checks made by reading the file (not remembered), since the process started.
  uint64_t ChecksMade() const;

  // The one memo of the process, shared by every gallery.
  static PngCheckMemo& Shared();

 private:
  struct Stamp {
    std::uintmax_t bytes = 0;
    int64_t modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    Result result;
  };
  mutable std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;  // by full path
  uint64_t made = 0;
};

}  // namespace game
