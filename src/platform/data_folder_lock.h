#pragma once
// One running game per data folder: two copies saving into one folder would each write their
// own state over the other's. The first copy takes the folder; a second one is told it is in
// use and ends before it reads or writes anything there.
//
// An interface, so each platform gives its own kind of lock: on the desktop an advisory lock
// (flock) on a file in the folder, which the kernel lets go of however the holder ends, even
// when it is killed; in a browser page, the Web Locks lock the page takes on the saves.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  enum class Outcome {
    Held,         // this run has the folder until the lock object goes
    InUse,        // another running copy has it
    Unavailable,  // the folder cannot be locked here (`problem` says why); the run goes on
  };
  virtual ~DataFolderLock() = default;
  // Takes `folder` for this run; called once, before anything else touches the folder.
  virtual Outcome Take(const std::filesystem::path& folder, std::string& problem) = 0;
};

// The desktop's lock: flock on kLockFileName in the folder. The file stays (removing it would
// let a third copy lock a new file while the first still holds the old one).
class FileDataFolderLock : public DataFolderLock {
 public:
  static constexpr const char* kLockFileName = ".dressup.lock";
  FileDataFolderLock() = default;
  ~FileDataFolderLock() override;
  FileDataFolderLock(const FileDataFolderLock&) = delete;
  FileDataFolderLock& operator=(const FileDataFolderLock&) = delete;
  Outcome Take(const std::filesystem::path& folder, std::string& problem) override;

 private:
  int fd = -1;
};

// The lock this build uses for its data folder (made in platform/default_services.cpp; the
// web build's follows the page's lock on the saves, platform/web).
std::unique_ptr<DataFolderLock> MakeDataFolderLock();

}  // namespace platform
