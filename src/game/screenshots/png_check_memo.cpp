#include "game/screenshots/png_check_memo.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "game/screenshots/screenshot_files.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// Why a bound: the file is read whole; one of thousands of screenshots is well below this.
constexpr std::uintmax_t kMaxKeptBytes = 16u << 20;

// The folder as its files' paths spell it.
std::string FolderKey(const fs::path& folder) { return (folder / "x").parent_path().string(); }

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
  changed.insert(path.parent_path().string());
  return r;
}

void PngCheckMemo::Recall(const fs::path& folder) {
  const std::string where = FolderKey(folder);
  {
    std::lock_guard lock(mutex);
    if (!recalled.insert(where).second) return;
  }
  const fs::path file = folder / kFileName;
  std::error_code ec;
  if (!ScreenshotFiles::IsPlainFile(file) || fs::file_size(file, ec) > kMaxKeptBytes || ec) return;
  std::ifstream in(file, std::ios::binary);
  const nlohmann::json kept = nlohmann::json::parse(in, nullptr, false);
  const auto version = kept.is_object() ? kept.find("version") : kept.end();
  const auto files = kept.is_object() ? kept.find("files") : kept.end();
  // Why is_number_integer first: comparing a version given as text with 1 is false, but value()
  // would have thrown on this worker and ended the game.
  if (version == kept.end() || !version->is_number_integer() || *version != 1 || files == kept.end() ||
      !files->is_object()) {
    engine::Log("Gallery: the kept checks in " + file.filename().string() +
                " are not readable; the pictures are checked again");
    return;
  }
  std::lock_guard lock(mutex);
  for (const auto& [name, v] : files->items()) {
    // [bytes, modified ns, whole PNG, width, height, problem]; anything else is passed over.
    if (name.empty() || name.find('/') != std::string::npos || !v.is_array() || v.size() != 6 ||
        !v[0].is_number_unsigned() || !v[1].is_number_integer() || !v[2].is_boolean() || !v[3].is_number() ||
        !v[4].is_number() || !v[5].is_string())
      continue;
    Entry e;
    e.stamp = {v[0].get<std::uintmax_t>(), v[1].get<int64_t>()};
    e.result = {v[2].get<bool>(), {v[3].get<float>(), v[4].get<float>()}, v[5].get<std::string>()};
    entries.emplace((folder / name).string(), std::move(e));  // a result of this run wins
  }
}

bool PngCheckMemo::Keep(const fs::path& folder, std::string& error) {
  const std::string where = FolderKey(folder);
  nlohmann::json files = nlohmann::json::object();
  {
    std::lock_guard lock(mutex);
    if (!changed.erase(where)) return true;
    for (const auto& [path, e] : entries) {
      const fs::path p(path);
      if (p.parent_path() != where) continue;
      files[p.filename().string()] = {e.stamp.bytes,   e.stamp.modifiedNs, e.result.ok,
                                      e.result.size.x, e.result.size.y,    e.result.problem};
    }
  }
  const nlohmann::json kept = {{"version", 1}, {"files", std::move(files)}};
  if (engine::WriteFileAtomically(folder / kFileName,
                                  kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
    return true;
  std::lock_guard lock(mutex);
  changed.insert(where);  // tried again after the next listing
  return false;
}

void PngCheckMemo::KeepOnly(const fs::path& folder, const std::vector<std::string>& names) {
  std::unordered_set<std::string> keep;
  for (const std::string& n : names) keep.insert((folder / n).string());
  const fs::path base = FolderKey(folder);
  std::lock_guard lock(mutex);
  const auto gone = std::erase_if(
      entries, [&](const auto& e) { return fs::path(e.first).parent_path() == base && !keep.contains(e.first); });
  if (gone > 0) changed.insert(base.string());  // the kept file loses their rows too
}

void PngCheckMemo::Forget(const fs::path& folder) {
  const fs::path base = FolderKey(folder);
  {
    std::lock_guard lock(mutex);
    std::erase_if(entries, [&](const auto& e) { return fs::path(e.first).parent_path() == base; });
    changed.erase(base.string());
  }
  std::error_code ec;
  if (ScreenshotFiles::IsPlainFile(folder / kFileName)) fs::remove(folder / kFileName, ec);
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
