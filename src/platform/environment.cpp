/*
 * Looks up environment variables and turns them into absolute paths, with the password database as
 * second source for the home folder.
 */
#include "platform/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

EnvLookup SystemEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    // Only an unset variable gives nullopt; one set to nothing gives an empty string.
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

std::optional<std::filesystem::path> AbsolutePathVar(const EnvLookup& env, const std::string& name) {
  std::optional<std::string> v = env(name);
  if (!v || v->empty() || (*v)[0] != '/') return std::nullopt;
  return std::filesystem::path(*v);
}

std::filesystem::path HomeDir(const EnvLookup& env) {
  if (auto home = AbsolutePathVar(env, "HOME")) return *home;
  struct passwd pw {};
  struct passwd* found = nullptr;
  // getpwuid_r puts its strings in buf, so pw_dir must be copied into the returned path while buf
  // lives.
  std::vector<char> buf(16384);
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

}  // namespace platform
