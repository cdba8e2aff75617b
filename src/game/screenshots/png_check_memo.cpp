#include "game/screenshots/png_check_memo.h"

#include <sys/stat.h>

#include <unordered_set>

#include "game/screenshots/screenshot_files.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// The file's size and modification time, when it is a plain file (not followed through a link).
bool StampOf(const fs::path& path, std::uintmax_t& bytes, int64_t& modifiedNs) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  bytes = static_cast<std::uintmax_t>(st.st_size);
  modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}
}  // namespace

PngCheckMemo& PngCheckMemo::Shared() {
  static PngCheckMemo memo;
  return memo;
}

PngCheckMemo::Result PngCheckMemo::Check(const fs::path& path) {
  Stamp before;
  const bool stamped = StampOf(path, before.bytes, before.modifiedNs);
  const std::string key = path.string();
  if (stamped) {
    std::lock_guard lock(mutex);
    if (auto it = entries.find(key); it != entries.end() && it->second.stamp == before) return it->second.result;
  }
  Result r;
  r.ok = ScreenshotFiles::CheckPng(path, &r.size, &r.problem);
  Stamp after;
  std::lock_guard lock(mutex);
  ++made;
  // Why both stamps: a file written while it was read is checked again next time.
  if (stamped && StampOf(path, after.bytes, after.modifiedNs) && after == before) entries[key] = {before, r};
  else entries.erase(key);
  return r;
}

void PngCheckMemo::KeepOnly(const fs::path& folder, const std::vector<std::string>& names) {
  std::unordered_set<std::string> keep;
  for (const std::string& n : names) keep.insert((folder / n).string());
  const fs::path base = (folder / "x").parent_path();  // the folder as its files' paths spell it
  std::lock_guard lock(mutex);
  std::erase_if(entries,
                [&](const auto& e) { return fs::path(e.first).parent_path() == base && !keep.contains(e.first); });
}

size_t PngCheckMemo::Size() const {
  std::lock_guard lock(mutex);
  return entries.size();
}

uint64_t PngCheckMemo::ChecksMade() const {
  std::lock_guard lock(mutex);
  return made;
}

}  // namespace game
