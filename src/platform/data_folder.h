#pragma once
// The game's persistent data folder (preferences, screenshots, caches): --data-dir when given,
// else $XDG_DATA_HOME/dressup, else ~/.local/share/dressup. Resolving creates it and checks
// that files can be written there.
#include <filesystem>
#include <string>

#include "platform/environment.h"

namespace platform {

class DataFolder {
 public:
  // An unresolved folder: empty path, not writable.
  DataFolder() = default;

  // At start-up: picks the folder (explicitDir wins when not empty), creates it and probes
  // that it is writable. An unusable folder is logged in one line and reported by Writable().
  static DataFolder Resolve(const std::filesystem::path& explicitDir, const EnvLookup& env = SystemEnvironment());

  // The folder's absolute path (empty when unresolved).
  const std::filesystem::path& Path() const { return path; }
  // True when the folder exists and a file could be created in it.
  bool Writable() const { return writable; }
  // Why the folder is not writable; empty when it is.
  const std::string& Problem() const { return problem; }

  // At start-up, once this run holds the folder: removes the probe files (".write-probe-"
  // and six letters or digits) that a run killed during its check left at the top of
  // `folder`. Returns how many were removed.
  static int RemoveLeftoverProbes(const std::filesystem::path& folder);

 private:
  std::filesystem::path path;
  bool writable = false;
  std::string problem;
};

}  // namespace platform
