#pragma once
// One run of the game binary for the kill harness: started with its standard output and
// error on a pipe, read line by line as they come (each with its arrival time), and killed
// with SIGKILL at a chosen moment, as a crash or a power cut would end it.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace killharness {

using Clock = std::chrono::steady_clock;

struct OutputLine {
  std::string text;
  Clock::time_point at;
};

class GameProcess {
 public:
  // Starts `args` (args[0] is the program). Started() tells whether it did.
  explicit GameProcess(const std::vector<std::string>& args);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid > 0; }
  // Reads lines until `until` or the end of the output; false once the output has ended.
  bool ReadUntil(Clock::time_point until);
  // Kills the game now (SIGKILL) and collects what it still wrote. True when it was still
  // running, false when it had already ended by itself.
  bool Kill();
  // Waits for the game to end by itself; returns its exit code (128 + signal when killed).
  int Wait();
  const std::vector<OutputLine>& Lines() const { return lines; }

 private:
  void Take(const char* data, size_t size);

  pid_t pid = 0;
  int fd = -1;
  bool ended = false;
  int exitCode = -1;
  std::string partial;
  std::vector<OutputLine> lines;
};

}  // namespace killharness
