/*
 * Opens a library at run time and resolves its functions by name, logging the first failure only.
 */
#include "engine/shared_library.h"

#include <dlfcn.h>

#include "engine/log.h"

namespace engine {

SharedLibrary::SharedLibrary(const char* so, std::string what) : soname(so), feature(std::move(what)) {
  handle = dlopen(so, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Kept in a variable because dlerror clears its message once read, so a second call would
    // return null.
    const char* why = dlerror();
    Log(feature + ": cannot load " + soname + " (" + (why ? why : "unknown error") + "); " + feature + " are off");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle) return nullptr;
  void* f = dlsym(handle, name);
  if (!f) {
    if (complete) Log(feature + ": " + soname + " has no " + name + "; " + feature + " are off");
    complete = false;
  }
  return f;
}

}  // namespace engine
