#pragma once
// The real game binary running headless beside a test: started on a script, watched line by
// line until it prints a marker, and then killed (SIGKILL, as a crash would end it) or left to
// end by itself. For tests of what two copies, or a copy and a tool, do at the same time.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class BackgroundGame {
 public:
  // Starts --headless --seed 1 --data-dir `dataDir` --script (a file holding `script`).
  BackgroundGame(const std::string& script, const std::string& dataDir);
  ~BackgroundGame();  // kills the game if it still runs
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;

  // Reads the game's output until a line is `marker` (true) or the output ends or 60 s pass.
  bool WaitForLine(const std::string& marker);
  // Kills the game now and waits for it; its exit code (137).
  int Kill();
  // Everything it printed so far (standard output and error together).
  const std::string& Output() const { return output; }

 private:
  bool ReadSome(int timeoutMs);

  std::string scriptPath;
  pid_t pid = 0;
  int fd = -1;
  int exitCode = -1;
  std::string output;
};

}  // namespace testsupport
