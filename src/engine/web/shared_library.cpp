#include <map>
#include <string>

#include "engine/log.h"
#include "engine/shared_library.h"

// The web build has no dynamic loader: the libraries are linked in and list their functions
// with StaticLibrary (see engine/shared_library.h); a library is "opened" by its soname.
namespace engine {
namespace {
std::map<std::string, const StaticLibrary*>& Libraries() {
  static std::map<std::string, const StaticLibrary*> libraries;
  return libraries;
}
}  // namespace

StaticLibrary::StaticLibrary(const char* so, std::initializer_list<StaticSymbol> list) : symbols(list) {
  Libraries()[so] = this;
}

SharedLibrary::SharedLibrary(const char* so, std::string what) : soname(so), feature(std::move(what)) {
  auto it = Libraries().find(soname);
  handle = it == Libraries().end() ? nullptr : const_cast<StaticLibrary*>(it->second);
  if (!handle) Log(feature + ": this build has no " + soname + "; " + feature + " are off");
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle) return nullptr;
  for (const StaticSymbol& s : static_cast<const StaticLibrary*>(handle)->symbols) {
    if (std::string_view(s.name) == name) return s.address;
  }
  if (complete) Log(feature + ": " + soname + " has no " + name + "; " + feature + " are off");
  complete = false;
  return nullptr;
}

}  // namespace engine
