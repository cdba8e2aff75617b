/*
 * Spawns children with posix_spawnp and keeps each pid with its callback until waitpid collects
 * it. Launch appends to the list, and Poll, called repeatedly, removes ended children and runs
 * their callbacks. Nothing here blocks waiting for a child.
 */
#include "platform/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace platform {

ProcessLauncher::~ProcessLauncher() {
  for (const Child& c : children) {
    int status = 0;
    waitpid(c.pid, &status, WNOHANG);
  }
}

bool ProcessLauncher::Launch(const std::vector<std::string>& args, ExitCallback onExit) {
  // These pointers borrow from program and args, so they hold only for the spawn call; the array
  // must end in a null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Why: the game may block or ignore signals (SIGPIPE for sockets); the helper must not
  // inherit that.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so err rather than errno goes to strerror.
  int err = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    engine::Log("Cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  children.push_back({pid, std::move(onExit)});
  return true;
}

void ProcessLauncher::Poll() {
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    pid_t r = waitpid(children[i].pid, &status, WNOHANG);
    // Zero means still running; an interrupted wait is tried again on the next Poll.
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    int exitStatus = (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    // Moved out and erased before the call, so the callback may Launch again even if the vector
    // reallocates. i stays put because the next child has shifted into its place.
    ExitCallback cb = std::move(children[i].onExit);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    if (cb) cb(exitStatus);
  }
}

}  // namespace platform
