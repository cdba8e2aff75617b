#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileDataFolderLock::~FileDataFolderLock() {
  if (fd >= 0) ::close(fd);  // closing lets go of the lock
}

DataFolderLock::Outcome FileDataFolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
  const std::filesystem::path file = folder / kLockFileName;
  // Why O_CLOEXEC: a program the game starts (a link opener) must not go on holding the lock.
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    problem = "cannot open " + file.string() + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  int taken;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken == 0) return Outcome::Held;
  const int err = errno;
  ::close(fd);
  fd = -1;
  if (err == EWOULDBLOCK) return Outcome::InUse;
  problem = "cannot lock " + file.string() + ": " + std::strerror(err);
  return Outcome::Unavailable;
}

}  // namespace platform
