#include <emscripten.h>

#include <cstdlib>

#include "engine/content.h"

namespace engine {

// Under node the folder of the script node runs (the program's .js file); in a browser the
// site's files are mounted at the root of the file system.
std::filesystem::path ProgramDir() {
  char* dir = reinterpret_cast<char*>(EM_ASM_INT({
    var d = (typeof process === 'object' && process.versions && process.versions.node && process.argv[1])
                ? require('path').dirname(require('fs').realpathSync(process.argv[1]))
                : '/';
    return allocateUTF8(d);
  }));
  std::filesystem::path out = dir ? dir : "";
  std::free(dir);
  return out;
}

}  // namespace engine
