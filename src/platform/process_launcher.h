#pragma once
// Starts a helper program (the desktop's opener) with an argument vector, never through a
// shell, and reaps it without waiting: Poll() collects children that ended and reports their
// exit status on the frame loop.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
 public:
  // Exit status of the child; -1 when it ended by a signal or could not be waited for.
  using ExitCallback = std::function<void(int exitStatus)>;

  // program is looked up in PATH when it has no slash (posix_spawnp).
  explicit ProcessLauncher(std::string path) : program(std::move(path)) {}
  // Children still running are reaped if they ended; the others are left to the system.
  ~ProcessLauncher();
  ProcessLauncher(const ProcessLauncher&) = delete;
  ProcessLauncher& operator=(const ProcessLauncher&) = delete;

  // Starts program with args (argv[1..]); stdin is /dev/null and no other descriptors of
  // ours leak into it. False, with one log line, when it cannot be started.
  bool Launch(const std::vector<std::string>& args, ExitCallback onExit = {});
  // Once per frame: reaps ended children and runs their callbacks.
  void Poll();
  // Children started and not yet reaped.
  std::size_t Running() const { return children.size(); }
  const std::string& Program() const { return program; }

 private:
  struct Child {
    pid_t pid;
    ExitCallback onExit;
  };
  std::string program;
  std::vector<Child> children;
};

}  // namespace platform
