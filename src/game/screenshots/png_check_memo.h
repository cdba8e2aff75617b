#pragma once
// The PNG check of the gallery's files (ScreenshotFiles::CheckPng), made once per file: each
// result is remembered with the file's size and modification time and given again while both
// stay the same, so opening the gallery again reads no file whole. What a folder's files gave
// is also kept in that folder (kFileName, a hidden file no listing of pictures shows), so a
// later run of the game reads none of them either. Safe on any thread.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
  // Once per folder and process: takes in what an earlier run kept in the folder. A file that
  // cannot be read as such is left alone (its checks are made again).
  void Recall(const std::filesystem::path& folder);
  // Keeps the folder's results in it when they changed since they were recalled or kept. False
  // (with `error`) when the file could not be written; the results stay remembered here.
  bool Keep(const std::filesystem::path& folder, std::string& error);
  // Forgets every file of `folder` and removes what was kept in it (its pictures are gone).
  void Forget(const std::filesystem::path& folder);
  static constexpr const char* kFileName = ".png-checks.json";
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
  std::unordered_map<std::string, Entry> entries;     // by full path
  std::unordered_set<std::string> recalled, changed;  // folders
  uint64_t made = 0;
};

}  // namespace game
