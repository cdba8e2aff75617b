#pragma once
// Running programs from tests: finding a tool on PATH, starting a program (no shell) in its own
// process group, with a time limit or to be ended by the test, and the environment a real
// window needs.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// The full path of an executable on PATH; empty when there is none.
inline std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "");
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return "";
}

// The whole of a file (empty when it cannot be read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What a program run did: its exit code (-2 when it was ended at the time limit) and output.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Starts a program (no shell) with the given environment in its own process group, its output
// going to `outPath`; returns its process id, or -1 when it could not be started.
inline pid_t StartProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                          const std::string& outPath) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The environment of this test process.
inline std::vector<std::string> ThisEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  return env;
}

// Waits for a program started in its own process group (StartProgram) to end; at `limit` the
// whole group is ended. Its exit code (128 + the signal when a signal ended it), or -2 when it
// was ended at the limit.
inline int WaitProgram(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-pid, SIGKILL);  // the group we made: the virtual display and the game
      waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Runs a program (no shell) with the given environment, in its own process group so a hung
// run can be ended whole at `limit` (exit code -2 then); output goes to a file that is read back.
inline RunResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                            const std::string& outPath, std::chrono::seconds limit) {
  RunResult result;
  const pid_t pid = StartProgram(args, env, outPath);
  if (pid > 0) result.exitCode = WaitProgram(pid, limit);
  result.output = ReadFile(outPath);
  return result;
}

// A test program's output made fit to show in a failure of another test: its skip marks are
// reworded, since ctest takes "[  SKIPPED ]" anywhere in a test's output for a skip.
inline std::string ShownInFailure(std::string output) {
  const std::string mark = "[  SKIPPED ]";
  for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at))
    output.replace(at, mark.size(), "[ (skipped) ]");
  return output;
}

// The environment of this test minus what pins SDL to the dummy driver or keeps the log quiet.
inline std::vector<std::string> WindowEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("SDL_RENDER_DRIVER=", 0) == 0 ||
        v.rfind("DRESSUP_LOG_QUIET=", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        v.rfind("SDL_AUDIODRIVER=", 0) == 0 || v.rfind("ASAN_OPTIONS=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("SDL_AUDIODRIVER=dummy");
  // Why: under the sanitizers, the desktop's GL driver and D-Bus libraries keep allocations
  // to the end of the process on purpose, and LeakSanitizer would fail the run for them.
  // Every other check stays on; our own window code is leak-checked with the dummy driver.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  return env;
}

}  // namespace testsupport
