#pragma once
// The file-system calls that the crash-safe writes make (engine/atomic_file.h and the
// preference store's backup): one small interface, so a test can record exactly what a save
// asks of the disk and replay what a power cut at any moment would leave. The real one calls
// POSIX directly. Each call returns false (or -1) with errno set when it fails.
#include <filesystem>
#include <string_view>

namespace engine {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates `path` for writing, only when nothing has that name yet (EEXIST otherwise); the
  // open descriptor, or -1.
  virtual int CreateNew(const std::filesystem::path& path) = 0;
  // Writes all of `bytes` at the end of what the descriptor wrote so far.
  virtual bool Write(int fd, std::string_view bytes) = 0;
  // Forces what the descriptor wrote to the disk.
  virtual bool Sync(int fd) = 0;
  virtual bool Close(int fd) = 0;
  // Forces a file that something else wrote (a capture) to the disk.
  virtual bool SyncFile(const std::filesystem::path& path) = 0;
  // Forces the folder's entries (names made, renamed, removed) to the disk.
  virtual bool SyncFolder(const std::filesystem::path& folder) = 0;
  // Gives `from` the name `to`, replacing what `to` named.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Like Rename, but fails with EEXIST when `to` exists (EINVAL or ENOSYS where the disk
  // cannot do that).
  virtual bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // A second name `to` for the file `from` (a hard link); fails with EEXIST when taken.
  virtual bool Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes the name `path` (not a folder).
  virtual bool Remove(const std::filesystem::path& path) = 0;
};

// The file system the crash-safe writes use: the real one unless a test put another in place.
FileSystem& Files();

// Puts `files` in place of the real file system for the crash-safe writes, until the object
// goes (tests). Not thread-safe: set it while no save runs.
class UseFileSystem {
 public:
  explicit UseFileSystem(FileSystem& files);
  ~UseFileSystem();
  UseFileSystem(const UseFileSystem&) = delete;
  UseFileSystem& operator=(const UseFileSystem&) = delete;

 private:
  FileSystem* previous;
};

// What a listed entry is itself, as fs::symlink_status would say (a link stays a link, never
// what it points to): regular, directory, symlink, unknown for anything else, or none when
// it cannot be told. It comes from the listing's own record where the disk keeps one, so
// walking a folder of thousands of photos asks the disk nothing per file.
std::filesystem::file_type OwnType(const std::filesystem::directory_entry& entry);

}  // namespace engine
