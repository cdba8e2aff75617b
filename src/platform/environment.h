#pragma once
// Reading environment variables through a function, so tests can give a made-up environment
// instead of changing the process's own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The value of a variable, or nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's real environment.
EnvLookup SystemEnvironment();

// The user's home: $HOME when absolute, else the password database; empty when neither.
std::filesystem::path HomeDir(const EnvLookup& env);

// $name when it is set to an absolute path (the XDG rule: relative values are ignored).
std::optional<std::filesystem::path> AbsolutePathVar(const EnvLookup& env, const std::string& name);

}  // namespace platform
