#include "support/scenario.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
}

ScenarioResult RunScenario(const std::string& script, const std::string& dataDir, uint64_t seed,
                           const std::vector<std::string>& extraArgs) {
  ScenarioResult result;
  TempDir work;
  std::string scriptPath = work.Path() + "/script.txt";
  std::string dumpPath = work.Path() + "/dump.json";
  std::string outPath = work.Path() + "/out.txt";
  {
    std::ofstream s(scriptPath);
    s << script;
  }
  std::vector<std::string> args = {DRESSUP_BINARY, "--headless",  "--seed",       std::to_string(seed),
                                   "--data-dir",   dataDir,       "--script",     scriptPath,
                                   "--dump-on-exit", dumpPath};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The game's own log lines belong in the output, whatever the test process keeps quiet.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DRESSUP_LOG_QUIET=", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream out(outPath);
  std::stringstream ss;
  ss << out.rdbuf();
  result.output = ss.str();
  std::ifstream dump(dumpPath);
  if (dump) {
    try {
      dump >> result.dump;
    } catch (...) {
      result.dump = nlohmann::json();
    }
  }
  return result;
}

}  // namespace testsupport
