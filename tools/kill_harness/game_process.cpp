/*
 * Spawns a program with its output on a pipe, splits that output into timestamped lines and reaps
 * the process once. ReadUntil is the one place that reads the pipe, and both Kill and Wait go
 * through it. A non-negative exitCode marks the process as reaped, so later calls don't wait on
 * the pid again.
 */
#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

extern char** environ;

namespace killharness {

GameProcess::GameProcess(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return;
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The game's log lines are part of what the harness checks, whatever the caller keeps quiet.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("DRESSUP_LOG_QUIET=", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read would never report the end of the output and
  // Wait would loop forever.
  close(fds[1]);
  fd = fds[0];
}

GameProcess::~GameProcess() {
  if (pid > 0 && exitCode < 0) Kill();
  if (fd >= 0) close(fd);
}

// Chunks can split a line: "ab\ncd" then "ef\n" gives "ab" and "cdef", the second stamped with the
// later chunk's time. Text without a newline stays in partial.
void GameProcess::Take(const char* data, size_t size) {
  const Clock::time_point now = Clock::now();
  partial.append(data, size);
  for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
    lines.push_back({partial.substr(0, end), now});
}

bool GameProcess::ReadUntil(Clock::time_point until) {
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // A deadline already past returns true without reading, even if output is waiting.
    if (left <= 0) return true;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0) continue;
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) ended = true;
    else Take(buf, static_cast<size_t>(n));
  }
  return false;
}

namespace {
// An exit status is passed through; death by SIGKILL (9) gives 137.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
}  // namespace

bool GameProcess::Kill() {
  if (exitCode >= 0) return false;
  int status = 0;
  // Zero means still running; otherwise this call has already reaped the process and filled
  // status.
  const bool running = waitpid(pid, &status, WNOHANG) == 0;
  if (running) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  exitCode = ExitCodeOf(status);
  // Why bounded: a child of the game could hold the pipe open after the game is gone.
  const Clock::time_point stop = Clock::now() + std::chrono::seconds(5);
  while (ReadUntil(std::min(stop, Clock::now() + std::chrono::milliseconds(200))) && Clock::now() < stop) {
  }
  return running;
}

int GameProcess::Wait() {
  if (exitCode >= 0) return exitCode;
  // Why read first: a game blocked on a full pipe would never end.
  while (ReadUntil(Clock::now() + std::chrono::seconds(1))) {
  }
  int status = 0;
  waitpid(pid, &status, 0);
  exitCode = ExitCodeOf(status);
  return exitCode;
}

}  // namespace killharness
