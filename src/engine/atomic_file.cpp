/*
 * Replaces and moves files so that a name refers to either the old file or the complete new one.
 * The order is what counts: the data is synced before the rename, and the folder after it.
 * WriteFileAtomically makes its own temporary file, while CommitFileAtomically takes a finished
 * one; both remove it on failure. RemoveStaleTempFiles clears what an interrupted run left,
 * recognising the names TempFileFor builds.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTempSuffix = ".part";
constexpr int kMaxCleanDepth = 4;
constexpr int kMaxFreeNameTries = 1000;

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  // write may take only part of the bytes, so the loop continues from `done`; a call interrupted
  // by a signal is repeated.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Forces the file at `path` (already written) to the disk.
bool SyncFile(const fs::path& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = ErrnoText();
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// Best effort: by now the rename has happened, so a failure here is not reported. A bare file name
// has an empty parent path, hence ".".
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool IsStaleTemp(const std::string& name) {
  if (name == "prefs.json.tmp" || name == "prefs.json.bak.tmp") return true;
  // Asks for at least one character between the dot and the suffix: ".a.part" (7 characters)
  // matches, "..part" (6) does not.
  return name.size() > 1 + kTempSuffix.size() && name.front() == '.' &&
         name.compare(name.size() - kTempSuffix.size(), kTempSuffix.size(), kTempSuffix) == 0;
}

int RemoveStaleIn(const fs::path& folder, int depth) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status describes the link itself, so a link is neither entered nor removed.
    // Recursion stops at kMaxCleanDepth, four levels below the starting folder.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status) && depth < kMaxCleanDepth) {
      removed += RemoveStaleIn(it->path(), depth + 1);
    } else if (fs::is_regular_file(status) && IsStaleTemp(it->path().filename().string())) {
      // A separate error code, so one file that cannot be removed does not end the loop through
      // `ec`.
      std::error_code gone;
      if (fs::remove(it->path(), gone)) ++removed;
    }
  }
  return removed;
}
}  // namespace

fs::path TempFileFor(const fs::path& target) {
  return target.parent_path() / ("." + target.filename().string() + std::string(kTempSuffix));
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, std::string& error,
                         const std::function<void()>& beforeReplace) {
  const fs::path temp = TempFileFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Read before close, which may overwrite errno. A close error counts only if nothing failed
  // earlier, so the first cause is the one reported.
  if (!ok) error = ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (beforeReplace) beforeReplace();
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = ErrnoText();
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

// `temp` must be on the target's file system, since rename cannot cross to another; such a failure
// deletes `temp` too.
bool CommitFileAtomically(const fs::path& temp, const fs::path& target, std::string& error) {
  if (!SyncFile(temp, error) || ::rename(temp.c_str(), target.c_str()) != 0) {
    if (error.empty()) error = ErrnoText();
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

bool MoveToFreeName(const fs::path& file, const std::string& name, fs::path& movedTo, std::string& error) {
  for (int n = 1; n <= kMaxFreeNameTries; ++n) {
    const fs::path candidate = file.parent_path() / (n == 1 ? name : name + "-" + std::to_string(n));
    int moved = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
    // Why link: some disks cannot rename without replacing; a hard link never replaces either.
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // Between link and unlink the file has both names, so an interruption there loses no data.
      // EEXIST from either call moves on to the next number; other errors end the search.
      moved = ::link(file.c_str(), candidate.c_str());
      if (moved == 0) ::unlink(file.c_str());
    }
    if (moved == 0) {
      SyncFolder(file.parent_path());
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

int RemoveStaleTempFiles(const fs::path& folder) { return RemoveStaleIn(folder, 0); }

}  // namespace engine
