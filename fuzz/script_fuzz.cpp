// Fuzzes the scenario script parser: whatever the text, loading never crashes, and a refused
// script names a line that exists in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "scenario/scenario_runner.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::ScriptHelp();  // registers the areas' commands too
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  scenario::ScenarioRunner runner;
  std::string error;
  if (runner.Load(script, error)) {
    Check(error.empty());
    return 0;
  }
  Check(error.rfind("line ", 0) == 0);
  const long line = std::strtol(error.c_str() + 5, nullptr, 10);
  long lines = 1;
  for (char c : script) lines += c == '\n';
  Check(line >= 1 && line <= lines);
  return 0;
}
