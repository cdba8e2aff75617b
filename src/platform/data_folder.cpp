/*
 * Chooses the data folder from up to three sources, creates it and proves it usable by making and
 * deleting a real file. A DataFolder comes back in every case: writable turns true only after the
 * probe succeeds, and any other outcome leaves a problem text and one log line.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"

namespace platform {

namespace fs = std::filesystem;

DataFolder DataFolder::Resolve(const fs::path& explicitDir, const EnvLookup& env) {
  DataFolder folder;
  if (!explicitDir.empty()) {
    std::error_code ec;
    fs::path abs = fs::absolute(explicitDir, ec);
    // Made absolute at once, so a later change of working directory cannot move it: "./a/../b"
    // given in /g becomes /g/b.
    folder.path = ec ? explicitDir : abs.lexically_normal();
  } else if (auto xdg = AbsolutePathVar(env, "XDG_DATA_HOME")) {
    folder.path = *xdg / "dressup";
  } else {
    fs::path home = HomeDir(env);
    if (home.empty()) {
      folder.problem = "no home folder to keep data in";
      engine::Log("Data folder: " + folder.problem + "; use --data-dir");
      return folder;
    }
    folder.path = home / ".local" / "share" / "dressup";
  }

  std::error_code ec;
  fs::create_directories(folder.path, ec);
  if (ec || !fs::is_directory(folder.path)) {
    folder.problem = ec ? ec.message() : "not a folder";
  } else {
    // Why a probe file: permission bits do not tell the whole story (read-only mounts, root,
    // ACLs); creating a file does.
    std::string probe = (folder.path / ".write-probe-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in probe itself, which is how unlink below finds
    // the file.
    int fd = mkstemp(probe.data());
    if (fd < 0) {
      folder.problem = std::strerror(errno);
    } else {
      close(fd);
      unlink(probe.c_str());
      folder.writable = true;
    }
  }
  if (!folder.writable) engine::Log("Data folder " + folder.path.string() + " is not writable: " + folder.problem);
  return folder;
}

}  // namespace platform
