// Fuzzes the preference file: whatever prefs.json holds, opening never crashes and never loses
// its bytes (a file it cannot read is kept aside), and what was opened survives a save and a
// reopen unchanged (load -> save -> reload round trip).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/preferences.h"

namespace {
namespace fs = std::filesystem;
fs::path folder;

void Check(bool ok) {
  if (!ok) std::abort();
}

// True when some file in the folder (prefs.json itself or a kept copy) holds exactly `bytes`.
bool SomeFileHolds(const std::string& bytes) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (held == bytes) return true;
  }
  return false;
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
  Check(SomeFileHolds(std::string(reinterpret_cast<const char*>(data), size)));
  const auto opened = engine::Preferences::All();
  engine::Preferences::Save();
  engine::Preferences::Close();
  engine::Preferences::Open(folder);
  Check(engine::Preferences::All() == opened);
  Check(!engine::Preferences::Dirty());
  engine::Preferences::Close();
  return 0;
}
