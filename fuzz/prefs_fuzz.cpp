// Fuzzes the preference file: whatever prefs.json holds, opening never crashes, and what was
// opened survives a save and a reopen unchanged (load -> save -> reload round trip).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/preferences.h"

namespace {
namespace fs = std::filesystem;
fs::path folder;

void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("DRESSUP_LOG_QUIET", "1", 1);
  char pattern[] = "/tmp/prefs_fuzz_XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  folder = pattern;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
  std::ofstream(folder / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  engine::Preferences::Open(folder);
  const auto opened = engine::Preferences::All();
  engine::Preferences::Save();
  engine::Preferences::Close();
  engine::Preferences::Open(folder);
  Check(engine::Preferences::All() == opened);
  Check(!engine::Preferences::Dirty());
  engine::Preferences::Close();
  return 0;
}
