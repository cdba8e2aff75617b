/*
 * Replaces files so that a reader finds either the old content or the complete new one. New bytes
 * go to a temporary file beside the target, are synced to disk, and only then take the target's
 * name by a rename; the folder is synced last so the new name lasts too. Failures are reported
 * through errno, so its text is read before a clean-up call can change it. Temporary files left by
 * an interrupted run are known by their names and can be swept up later.
 */
#include "engine/atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/file_system.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempSuffix = ".part";
constexpr int kMaxCleanDepth = 4;
constexpr int kMaxFreeNameTries = 1000;
constexpr int kMaxTempNameTries = 100;

std::string ErrnoText() { return std::strerror(errno); }

// Six letters and digits, different in every process and thread.
std::string RandomTag() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 rng{std::random_device{}()};
  // Why the process id: a forked copy inherits the generator's state.
  uint64_t bits = rng() ^ (static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull);
  std::string tag;
  for (int i = 0; i < 6; ++i, bits /= 62) tag += kChars[bits % 62];
  return tag;
}

int RemoveStaleIn(const fs::path& folder, int depth) {
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be read ends its own loop through ec, and the count so far is still
  // returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_type type = OwnType(*it);
    if (type == fs::file_type::none) break;
    // The starting folder is depth 0, so folders up to four levels below it are searched.
    if (type == fs::file_type::directory && depth < kMaxCleanDepth) {
      removed += RemoveStaleIn(it->path(), depth + 1);
    } else if (type == fs::file_type::regular && IsTempFileName(it->path().filename().string())) {
      // A separate error code, so one file that cannot be removed does not end the scan.
      std::error_code gone;
      if (fs::remove(it->path(), gone)) ++removed;
    }
  }
  return removed;
}
// Renames `from` to `to` only when nothing has that name; false with errno EEXIST when taken.
bool RenameWithoutReplacing(FileSystem& files, const fs::path& from, const fs::path& to) {
  if (files.RenameNoReplace(from, to)) return true;
  // Why link: some disks cannot rename without replacing; a hard link never replaces either.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (!files.Link(from, to)) return false;
  files.Remove(from);
  return true;
}
}  // namespace

fs::path TempFileFor(const fs::path& target) {
  // "save.json" gives a name like ".save.json.Ab3xYz.part", the form IsTempFileName looks for. It
  // sits in the target's folder because a rename cannot cross file systems.
  return target.parent_path() / ("." + target.filename().string() + "." + RandomTag() + std::string(kTempSuffix));
}

int CreateTempFileFor(const fs::path& target, fs::path& temp, std::string& error) {
  for (int attempt = 0; attempt < kMaxTempNameTries; ++attempt) {
    temp = TempFileFor(target);
    const int fd = Files().CreateNew(temp);
    if (fd >= 0) return fd;
    // Only a taken name is worth another tag; other errors would come back with any name.
    if (errno != EEXIST) break;
  }
  error = ErrnoText();
  temp.clear();
  return -1;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         const std::function<void()>& beforeReplace) {
  FileSystem& files = Files();
  fs::path temp;
  const int fd = CreateTempFileFor(target, temp, error);
  if (fd < 0) return false;
  bool ok = files.Write(fd, bytes) && files.Sync(fd);
  if (!ok) error = ErrnoText();
  // The file is closed even after a failed write, but a close error is reported only when there is
  // no earlier one to keep.
  if (!files.Close(fd) && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    files.Remove(temp);
    return false;
  }
  // The new bytes are complete on disk here and the target still holds its old content.
  if (beforeReplace) beforeReplace();
  if (!files.Rename(temp, target)) {
    error = ErrnoText();
    files.Remove(temp);
    return false;
  }
  files.SyncFolder(target.parent_path());
  return true;
}

bool CommitFileAtomically(const fs::path& temp, const fs::path& target, std::string& error, bool replace) {
  FileSystem& files = Files();
  // The temporary file is used up either way: renamed on success, removed on failure, including
  // when `replace` is false and the target's name is taken.
  if (!files.SyncFile(temp) || !(replace ? files.Rename(temp, target) : RenameWithoutReplacing(files, temp, target))) {
    error = ErrnoText();
    files.Remove(temp);
    return false;
  }
  files.SyncFolder(target.parent_path());
  return true;
}

bool MoveToFreeName(const fs::path& file, const std::string& name, fs::path& movedTo, std::string& error) {
  FileSystem& files = Files();
  for (int n = 1; n <= kMaxFreeNameTries; ++n) {
    // Tries "old", "old-2", "old-3" and so on up to "old-1000". On failure the file keeps its
    // present name.
    const fs::path candidate = file.parent_path() / (n == 1 ? name : name + "-" + std::to_string(n));
    if (RenameWithoutReplacing(files, file, candidate)) {
      files.SyncFolder(file.parent_path());
      movedTo = candidate;
      return true;
    }
    if (errno != EEXIST) {
      error = ErrnoText();
      return false;
    }
  }
  error = "no free name";
  return false;
}

bool IsTempFileName(const std::string& name) {
  if (name == "prefs.json.tmp" || name == "prefs.json.bak.tmp") return true;
  // The length test asks for at least one character between the dot and the suffix, so ".part" is
  // refused, and it keeps the subtraction below from wrapping around.
  return name.size() > 1 + kTempSuffix.size() && name.front() == '.' &&
         name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) == 0;
}

int RemoveStaleTempFiles(const fs::path& folder) { return RemoveStaleIn(folder, 0); }

}  // namespace engine
