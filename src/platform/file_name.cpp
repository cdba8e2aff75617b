/*
 * Turns outside text into a single path component and puts files under names that are still free.
 * Both naming functions try the same sequence from UniqueName and rely on the kernel to refuse a
 * taken name, so no separate existence check can go stale. A caller fills a temporary file with
 * CopyInto first and then hands it to PlaceUnderUniqueName, so the final name appears only once
 * the content is complete.
 */
#include "platform/file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/utf8.h"

namespace platform {

namespace {
// The first try has no number: n = 1 gives "My Art.png", n = 2 gives "My Art (2).png".
std::string UniqueName(int n, const std::string& stem, const std::string& ext) {
  return n == 1 ? stem + ext : stem + " (" + std::to_string(n) + ")" + ext;
}

// Syncing the folder makes the new directory entry durable, not just the file's content. It is
// best effort, as the file is already in place.
void SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string SanitiseFileName(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text intact.
    out += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : ch;
  }
  // Runs after the replacement, so "../x" has become ".._x" and ends as "_x".
  size_t start = out.find_first_not_of(". ");
  out = start == std::string::npos ? std::string() : out.substr(start);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  constexpr size_t kMax = 200;
  // The limit is in bytes. Trailing blanks are trimmed again because the cut may expose one.
  if (out.size() > kMax) {
    out.resize(engine::utf8::CharacterStart(out, kMax));  // never half a character
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  // The fallback is returned as given, without cleaning, so callers must pass a usable name.
  if (out.empty()) return std::string(fallback);
  return out;
}

int CreateUniqueFile(const std::filesystem::path& dir, const std::string& stem, const std::string& ext,
                     std::filesystem::path& created, std::string& errorText) {
  for (int n = 1; n <= 10000; ++n) {
    std::filesystem::path candidate = dir / UniqueName(n, stem, ext);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      created = candidate;
      return fd;
    }
    // Only a taken name is worth another try; other errors, such as a missing folder, end the
    // search.
    if (errno != EEXIST) {
      errorText = std::strerror(errno);
      return -1;
    }
  }
  errorText = "no free file name";
  return -1;
}

bool PlaceUnderUniqueName(const std::filesystem::path& temp, const std::filesystem::path& dir, const std::string& stem,
                          const std::string& ext, std::filesystem::path& placed, std::string& errorText) {
  for (int n = 1; n <= 10000; ++n) {
    const std::filesystem::path candidate = dir / UniqueName(n, stem, ext);
    // Unlike rename, link fails with EEXIST when the target exists, so claiming the name and
    // publishing the content are one step.
    if (::link(temp.c_str(), candidate.c_str()) == 0) {
      ::unlink(temp.c_str());
      SyncFolder(dir);
      placed = candidate;
      return true;
    }
    if (errno == EEXIST) continue;
    // Why: some disks (FAT, some network shares) have no hard links; reserve, then replace.
    int fd = CreateUniqueFile(dir, stem, ext, placed, errorText);
    // The empty file itself holds the name, so its descriptor can be closed before the rename
    // replaces it.
    if (fd >= 0) ::close(fd);
    if (fd >= 0 && ::rename(temp.c_str(), placed.c_str()) == 0) {
      SyncFolder(dir);
      return true;
    }
    if (fd >= 0) {
      // Read errno before the unlink calls, which may overwrite it.
      errorText = std::strerror(errno);
      ::unlink(placed.c_str());
    }
    ::unlink(temp.c_str());
    return false;
  }
  ::unlink(temp.c_str());
  errorText = "no free file name";
  return false;
}

// Closes its own input on every path but leaves out open for the caller. After a failure out may
// hold part of the data.
bool CopyInto(const std::filesystem::path& from, int out, std::string& errorText) {
  // Why O_NOFOLLOW: a link planted under a picture's name must not copy what it points at.
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) {
    errorText = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Checks the opened file rather than the path, which could name something else by now.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    errorText = "not a regular file";
    ::close(in);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errorText = std::strerror(errno);
      ::close(in);
      return false;
    }
    if (n == 0) break;
    // A write may take fewer bytes than offered: after 40000 of 65536, the next starts at buf +
    // 40000 with 25536 left.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        errorText = std::strerror(errno);
        ::close(in);
        return false;
      }
      done += w;
    }
  }
  ::close(in);
  // Forces the data to disk so that delayed write errors show up here, before a caller gives the
  // file its final name.
  if (::fsync(out) != 0) {
    errorText = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
