#pragma once
// Small helpers shared by the platform tests: a temporary folder, polling until something
// happened, and files.
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/environment.h"

namespace platformtest {

// A fresh folder below /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/platform_test_XXXXXX";
    path = mkdtemp(pattern) ? pattern : "";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(const std::string& part) const { return path / part; }

 private:
  std::filesystem::path path;
};

// Calls poll every millisecond until done() holds; false when it did not within the limit.
// Why the limit: a broken client must fail the test, not hang it.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A stand-in for the desktop opener: a script that appends each argument it gets, one per
// line, to `record`, and exits with `status`.
inline std::filesystem::path WriteRecorderScript(const std::filesystem::path& dir, const std::filesystem::path& record,
                                                 int status = 0) {
  std::filesystem::path script = dir / ("opener" + std::to_string(status) + ".sh");
  WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record.string() + "'; done\nexit " +
                        std::to_string(status) + "\n");
  chmod(script.c_str(), 0755);
  return script;
}

// An environment with exactly `vars` set, for code that reads variables through EnvLookup.
inline platform::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace platformtest
