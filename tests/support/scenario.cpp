/*
 * Runs the game binary as a child process for tests, on throwaway folders and, where wanted, a
 * partly replaced content tree. RunGame and RunScenario block until the game ends, then read its
 * output back from files. BackgroundGame takes it through a pipe instead, so a test can act while
 * the game runs, and RunScenarioAndKill builds on that. All of them start the game through
 * SpawnGame, handing it file actions already filled with the output targets.
 */
#include "support/scenario.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "dressup-test-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data())) path = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) {
    // A test may leave the folder without write permission, which would make remove_all fail on
    // its entries; the error_code forms keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
}

PatchedContent::PatchedContent(const std::vector<std::pair<std::string, std::string>>& files) {
  // Resolved first because a relative symlink target would be looked up from the link's own
  // folder, not from the current directory.
  const fs::path real = fs::weakly_canonical(fs::path(DRESSUP_TEST_DIR) / ".." / "content");
  const fs::path root = dir.Path();
  // Links every entry of `from` into `to` except those a patched file lies in or is.
  std::function<void(const fs::path&, const fs::path&, const fs::path&)> mirror =
      [&](const fs::path& from, const fs::path& to, const fs::path& rel) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
          const fs::path sub = rel / entry.path().filename();
          bool onPath = false, patched = false;
          // For a patch named "config/ads.json", "config" is on the path and becomes a real
          // folder, "config/ads.json" itself is left out, and its siblings are linked. Linking
          // "config" whole would send the later write into the real content.
          for (const auto& [name, bytes] : files) {
            const std::string r = sub.generic_string();
            patched |= name == r;
            onPath |= name.rfind(r + "/", 0) == 0;
          }
          if (onPath) mirror(entry.path(), to / entry.path().filename(), sub);
          else if (!patched) fs::create_symlink(entry.path(), to / entry.path().filename());
        }
      };
  mirror(real, root, "");
  for (const auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
}

namespace {
std::vector<std::string> GameArgs(const std::string& scriptPath, const std::string& dataDir, uint64_t seed,
                                  const std::vector<std::string>& extraArgs, const std::string& dumpPath) {
  std::vector<std::string> args = {DRESSUP_BINARY, "--headless", "--seed",   std::to_string(seed),
                                   "--data-dir",   dataDir,      "--script", scriptPath};
  if (!dumpPath.empty()) args.insert(args.end(), {"--dump-on-exit", dumpPath});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

// Starts the game with standard output and error both on `outFd`; 0 when it could not start.
pid_t SpawnGame(std::vector<std::string> args, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The game's own log lines belong in the output, whatever the test process keeps quiet.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DRESSUP_LOG_QUIET=", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) pid = 0;
  // Destroys the caller's object whether or not the spawn worked, so callers initialise one for
  // each run and must not destroy it themselves.
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Blocks with no time limit and collects the process, so call it once per pid. An exit with 3
// gives 3; a death by SIGKILL (9) gives 128 + 9 = 137.
int ExitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string WriteScript(const TempDir& work, const std::string& script) {
  const std::string path = work.Path() + "/script.txt";
  std::ofstream s(path);
  s << script;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reads what is available on `fd` into `out` within `timeoutMs`; false at the end of the stream.
bool ReadSome(int fd, std::string& out, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  // A timeout counts as true, since the stream may still be open; a caller that loops needs its
  // own deadline, or a silent game would hold it forever.
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return false;
  out.append(buf, static_cast<size_t>(n));
  return true;
}
}  // namespace

GameRun RunGame(const std::vector<std::string>& args, const std::string& stdoutPath) {
  GameRun run;
  TempDir work;
  const std::string outPath = stdoutPath.empty() ? work.Path() + "/out.txt" : stdoutPath;
  const std::string errPath = work.Path() + "/err.txt";
  std::vector<std::string> all = {DRESSUP_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (pid_t pid = SpawnGame(all, actions)) run.exitCode = ExitCodeOf(pid);
  // With stdoutPath set, the output stays in that file for the caller and run.out is not filled.
  if (stdoutPath.empty()) run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

ScenarioResult RunScenario(const std::string& script, const std::string& dataDir, uint64_t seed,
                           const std::vector<std::string>& extraArgs) {
  ScenarioResult result;
  TempDir work;
  const std::string dumpPath = work.Path() + "/dump.json";
  const std::string outPath = work.Path() + "/out.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Duplicating descriptor 1 shares its file offset, so the two streams follow each other; opening
  // the file a second time would let them overwrite one another.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (pid_t pid = SpawnGame(GameArgs(WriteScript(work, script), dataDir, seed, extraArgs, dumpPath), actions))
    result.exitCode = ExitCodeOf(pid);
  result.output = ReadFile(outPath);
  std::ifstream dump(dumpPath);
  // A game that died early may leave no dump or half of one: the first skips this block, and a
  // parse error resets the result to a null value instead of failing the run.
  if (dump) {
    try {
      dump >> result.dump;
    } catch (...) {
      result.dump = nlohmann::json();
    }
  }
  return result;
}

BackgroundGame::BackgroundGame(const std::string& script, const std::string& dataDir, uint64_t seed) {
  int fds[2];
  if (pipe(fds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid = SpawnGame(GameArgs(WriteScript(work, script), dataDir, seed, {}, ""), actions);
  close(fds[1]);
  fd = fds[0];
}

BackgroundGame::~BackgroundGame() {
  Kill();
  if (fd >= 0) close(fd);
}

bool BackgroundGame::WaitForLine(const std::string& marker) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (pid && std::chrono::steady_clock::now() < giveUp) {
    // Searches all output so far, so a marker that arrived during an earlier wait is found without
    // reading again.
    if (output.rfind(marker + "\n", 0) == 0 || output.find("\n" + marker + "\n") != std::string::npos) return true;
    if (!ReadSome(fd, output, 100)) return false;
  }
  return false;
}

int BackgroundGame::Kill() {
  if (!pid || exitCode >= 0) return exitCode;
  kill(pid, SIGKILL);  // a game that already ended is only collected
  exitCode = ExitCodeOf(pid);
  // Why bounded: a program the game started could hold the pipe open after the game is gone.
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Starting seen at npos forces a first pass; after that the loop ends when a read of up to 200
  // ms brings nothing new, the stream closes, or the 2 s are up.
  for (size_t seen = std::string::npos; seen != output.size() && std::chrono::steady_clock::now() < stop;) {
    seen = output.size();
    if (!ReadSome(fd, output, 200)) break;
  }
  return exitCode;
}

ScenarioResult RunScenarioAndKill(const std::string& script, const std::string& dataDir, const std::string& marker,
                                  double afterSeconds, uint64_t seed) {
  BackgroundGame game(script, dataDir, seed);
  // If the marker never comes, the pause is skipped and the game is killed straight away.
  if (game.WaitForLine(marker)) std::this_thread::sleep_for(std::chrono::duration<double>(afterSeconds));
  ScenarioResult result;
  result.exitCode = game.Kill();
  result.output = game.Output();
  return result;
}

}  // namespace testsupport
