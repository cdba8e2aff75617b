/*
 * Chooses the data folder, creates it and proves it writable by making and unlinking a temporary
 * file. Resolve hands back a DataFolder even when this fails, with the reason in problem and
 * writable left false. A run that dies between creating and unlinking leaves its probe behind, and
 * RemoveLeftoverProbes finds such files by their name pattern.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/file_system.h"
#include "engine/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kProbePrefix = ".write-probe-";

// A name mkstemp made from the probe's pattern.
bool IsProbeName(const std::string& name) {
  // The prefix has 13 characters, so only names of 19 go on, such as ".write-probe-aB3xY9".
  if (name.size() != kProbePrefix.size() + 6 || name.compare(0, kProbePrefix.size(), kProbePrefix) != 0) return false;
  for (size_t i = kProbePrefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}
}  // namespace

int DataFolder::RemoveLeftoverProbes(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (engine::OwnType(*it) != fs::file_type::regular || !IsProbeName(it->path().filename().string())) continue;
    // Kept apart from ec, which ends the loop, so one file that cannot be removed does not stop
    // the rest.
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

DataFolder DataFolder::Resolve(const fs::path& explicitDir, const EnvLookup& env) {
  DataFolder folder;
  if (!explicitDir.empty()) {
    std::error_code ec;
    fs::path abs = fs::absolute(explicitDir, ec);
    folder.path = ec ? explicitDir : abs.lexically_normal();
  } else if (auto xdg = AbsolutePathVar(env, "XDG_DATA_HOME")) {
    folder.path = *xdg / "dressup";
  } else {
    fs::path home = HomeDir(env);
    if (home.empty()) {
      folder.problem = "no home folder to keep data in";
      engine::Log("Data folder: " + folder.problem + "; use --data-dir");
      // Returns before any folder is created, leaving the path empty.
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
    std::string probe = (folder.path / (std::string(kProbePrefix) + "XXXXXX")).string();
    // mkstemp overwrites the six X's in the buffer, so the unlink below uses the name really
    // created.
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
