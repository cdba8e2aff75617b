#pragma once
// Runs the real game binary headless on a scenario script, in a fresh data folder, and
// returns what it did: the exit code, its output and the final dump.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct ScenarioResult {
  int exitCode = -1;
  std::string output;   // stdout and stderr together
  nlohmann::json dump;  // the state when the run ended (empty when none was written)
};

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path; }

 private:
  std::string path;
};

// Plays `script` with --headless --seed `seed` --data-dir `dataDir` plus `extraArgs`.
ScenarioResult RunScenario(const std::string& script, const std::string& dataDir, uint64_t seed = 1,
                           const std::vector<std::string>& extraArgs = {});

}  // namespace testsupport
