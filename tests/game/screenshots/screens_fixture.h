#pragma once
// Helpers for the screenshot and gallery tests: real PNG files written into a temporary data
// folder, and a world with the app's services pointed at that folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/rgba_image.h"
#include "engine/data_image.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "platform/services.h"
#include "support/scenario.h"

namespace screenstest {
namespace fs = std::filesystem;

// A w x h picture of one colour, saved as a PNG at `path`.
inline void WritePng(const fs::path& path, int w = 9, int h = 16, backend::Rgba colour = {200, 80, 160, 255}) {
  backend::RgbaImage img(w, h, colour);
  ASSERT_TRUE(backend::SaveRgbaPng(img, path.string())) << path;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// While it lives, no file of this process, nor of a game it starts, grows past `bytes`: a
// write beyond fails as on a full disk (the signal such a write raises is ignored, which a
// started program inherits).
class DiskLimit {
 public:
  explicit DiskLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  DiskLimit(const DiskLimit&) = delete;
  DiskLimit& operator=(const DiskLimit&) = delete;

 private:
  rlimit saved{};
  void (*previous)(int) = SIG_DFL;
};

// Makes a folder read-only for the test's lifetime. Root writes into it anyway: a case using
// it starts with `if (testsupport::RerunWherePermissionsBind()) return;`.
class ReadOnly {
 public:
  explicit ReadOnly(fs::path folder) : dir(std::move(folder)) {
    fs::permissions(this->dir, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ~ReadOnly() { fs::permissions(dir, fs::perms::owner_all); }

 private:
  fs::path dir;
};

// A world whose app services use `dataDir`: the data folder, "data:" pictures, preferences.
class ServicesWorld {
 public:
  explicit ServicesWorld(const std::string& dataDir, std::vector<std::string> settings = {}) {
    platform::Services::Reset();
    services = std::make_unique<game::AppServices>(dataDir, std::move(settings));
    engine::Preferences::Open(dataDir);
  }
  ~ServicesWorld() {
    services.reset();
    engine::Preferences::Close();
    platform::Services::Reset();
    engine::SetDataImageFolder({});
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60, {});
  }
  engine::World world;
  std::unique_ptr<game::AppServices> services;
};

}  // namespace screenstest
