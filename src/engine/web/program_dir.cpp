/*
 * Copies the directory string that JavaScript returns into a path, then releases the string with
 * free.
 */
#include <cstdlib>

#include "engine/content.h"

extern "C" char* dressup_js_program_dir();  // engine/web/program_dir.js

namespace engine {

std::filesystem::path ProgramDir() {
  char* dir = dressup_js_program_dir();
  std::filesystem::path out = dir ? dir : "";
  std::free(dir);
  return out;
}

}  // namespace engine
