/*
 * Finds the folder of the running executable through Linux's /proc, or an empty path on failure.
 */
#include <system_error>

#include "engine/content.h"

namespace engine {

std::filesystem::path ProgramDir() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
