/*
 * Starts the game on a script with its output coming back through a pipe, and lets a test wait for
 * a line and then end it. The constructor leaves pid at 0 and fd at -1 when an early step fails;
 * WaitForLine, Kill and the destructor check these before use. ReadSome is the sole reader of the
 * pipe: WaitForLine and Kill both call it and share the text gathered in output.
 */
#include "support/background_game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace testsupport {

BackgroundGame::BackgroundGame(const std::string& script, const std::string& dataDir) {
  char pattern[] = "/tmp/background-game-XXXXXX";
  const int scriptFd = mkstemp(pattern);
  if (scriptFd < 0) return;
  close(scriptFd);
  scriptPath = pattern;
  std::ofstream(scriptPath) << script;
  int fds[2];
  if (pipe(fds) != 0) return;
  std::vector<std::string> args = {DRESSUP_BINARY, "--headless", "--seed",   "1",
                                   "--data-dir",   dataDir,      "--script", scriptPath};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The game's own log lines belong in the output, whatever the test process keeps quiet.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DRESSUP_LOG_QUIET=", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or read() would never report the end of the
  // output once the game is gone.
  close(fds[1]);
  fd = fds[0];
}

BackgroundGame::~BackgroundGame() {
  Kill();
  if (fd >= 0) close(fd);
  if (!scriptPath.empty()) unlink(scriptPath.c_str());
}

bool BackgroundGame::ReadSome(int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return false;
  output.append(buf, static_cast<size_t>(n));
  return true;
}

bool BackgroundGame::WaitForLine(const std::string& marker) {
  if (fd < 0) return false;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    // Matches whole lines only: for the marker "ready", a line "ready" counts at the very start or
    // after a newline, while "already" does not.
    const bool found = output.rfind(marker + "\n", 0) == 0 || output.find("\n" + marker + "\n") != std::string::npos;
    if (found) return true;
    if (!ReadSome(100)) return false;
  }
  return false;
}

int BackgroundGame::Kill() {
  // With pid 0, kill() would signal the test's own process group; a stored exitCode means the
  // process was already collected, so its pid may belong to another.
  if (pid <= 0 || exitCode >= 0) return exitCode;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Why bounded: a program the game started could hold the pipe open after the game is gone.
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (fd >= 0 && std::chrono::steady_clock::now() < stop && ReadSome(50)) {
  }
  return exitCode;
}

}  // namespace testsupport
