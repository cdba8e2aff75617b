/*
 * Does the disk work of crash-safe writes with direct POSIX calls and lets a test swap in another
 * implementation. Callers reach it through Files(), which returns the object a living
 * UseFileSystem has put in place, or else one shared POSIX instance. OwnType stands apart: it
 * classifies an entry from a folder listing.
 */
#include "engine/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace fs = std::filesystem;

namespace {
class PosixFileSystem : public FileSystem {
 public:
  int CreateNew(const fs::path& path) override {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  }
  bool Write(int fd, std::string_view bytes) override {
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped; a
    // signal that interrupts it before a byte is written just means another try.
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  bool Sync(int fd) override { return ::fsync(fd) == 0; }
  bool Close(int fd) override { return ::close(fd) == 0; }
  bool SyncFile(const fs::path& path) override {
    // O_NONBLOCK keeps the open from hanging when the name turns out to be a pipe with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    // close may change errno, and the caller needs the one fsync left.
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
  }
  bool SyncFolder(const fs::path& folder) override {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
  }
  bool Rename(const fs::path& from, const fs::path& to) override { return ::rename(from.c_str(), to.c_str()) == 0; }
  bool RenameNoReplace(const fs::path& from, const fs::path& to) override {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
  }
  bool Link(const fs::path& from, const fs::path& to) override { return ::link(from.c_str(), to.c_str()) == 0; }
  bool Remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0; }
};

PosixFileSystem& Posix() {
  static PosixFileSystem files;
  return files;
}

FileSystem* current = nullptr;
}  // namespace

FileSystem& Files() { return current ? *current : Posix(); }

// Remembering the previous one lets these nest, as long as they end in reverse order.
UseFileSystem::UseFileSystem(FileSystem& files) : previous(current) { current = &files; }
UseFileSystem::~UseFileSystem() { current = previous; }

fs::file_type OwnType(const fs::directory_entry& entry) {
  std::error_code ec;
  if (entry.is_symlink(ec)) return fs::file_type::symlink;
  // Why these two after the link test: they follow links, which no longer matters here.
  if (!ec && entry.is_regular_file(ec)) return fs::file_type::regular;
  if (!ec && entry.is_directory(ec)) return fs::file_type::directory;
  return ec ? fs::file_type::none : fs::file_type::unknown;
}

}  // namespace engine
