/*
 * Starts an Xvfb process and learns its display number through a pipe. The constructor blocks
 * until the server writes that number, fails or runs out of time; a failure leaves the name empty
 * and its cause in `why`. The destructor ends whatever process was started.
 */
#include "support/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "support/program_run.h"

namespace testsupport {

std::string VirtualDisplay::Server() { return FindOnPath("Xvfb"); }

VirtualDisplay::VirtualDisplay(const std::string& screen) {
  const std::string server = Server();
  if (server.empty()) {
    why = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> args = {server,      "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                   "-nolisten", "tcp"};
  // These pointers refer into `args`, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The child keeps the write end open, since -displayfd names it by number.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  // Why now: while this copy stays open, read() would never report the end if the server died.
  close(fds[1]);
  if (!pid) {
    close(fds[0]);
    why = "Xvfb did not start";
    return;
  }
  // Why a generous limit: on a loaded machine the server can take seconds to come up.
  std::string number;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
    pollfd p{fds[0], POLLIN, 0};
    // A timeout or an interrupted poll only leads back to the deadline check.
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[32];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;  // the server ended without naming a display
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // `pid` stays set here, so the destructor still stops the server.
  if (number.find('\n') == std::string::npos) {
    why = "Xvfb named no display";
    return;
  }
  // "99\n" becomes ":99".
  name = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
  if (!pid) return;
  kill(pid, SIGTERM);
  int status = 0;
  // Waits until the server is gone, leaving no zombie process.
  waitpid(pid, &status, 0);
}

std::vector<std::string> VirtualDisplay::Environment() const {
  std::vector<std::string> env;
  // This server was started without an authority file, so an inherited one is dropped.
  for (const std::string& v : WindowEnvironment())
    if (v.rfind("XAUTHORITY=", 0) != 0) env.push_back(v);
  env.push_back("DISPLAY=" + name);
  return env;
}

}  // namespace testsupport
