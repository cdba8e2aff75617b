#pragma once
// A shared library opened when a feature first needs it (dlopen), not by the dynamic loader
// at start-up: a run that never downloads, never reads a bundle or plays no sound does not pay
// for loading the library and everything it depends on. Its functions are looked up by name
// into typed pointers. A library or function that is missing is one log line naming the
// feature, which then does nothing.
//
// Why the libraries are never closed: they may have started threads or registered handlers
// that run at exit (libcurl's TLS back end, the sound server's client).
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// A build without a dynamic loader (the web) links the libraries in; each lists the functions
// the game looks up in it, under its soname, with one static StaticLibrary of the program.
struct StaticSymbol {
  const char* name;
  void* address;
};
class StaticLibrary {
 public:
  StaticLibrary(const char* soname, std::initializer_list<StaticSymbol> symbols);
  std::vector<StaticSymbol> symbols;
};

class SharedLibrary {
 public:
  // Opens `soname` (e.g. "libcurl.so.4") for `feature` ("downloads"); see Ok().
  SharedLibrary(const char* soname, std::string feature);
  // True when the library was opened and every Find so far succeeded.
  bool Ok() const { return handle && complete; }
  // Points `out` at the library's function `name`; false (logged once) when it is missing.
  template <class F>
  bool Find(F*& out, const char* name) {
    out = reinterpret_cast<F*>(Symbol(name));
    return out != nullptr;
  }

 private:
  void* Symbol(const char* name);

  void* handle = nullptr;
  bool complete = true;
  std::string soname, feature;
};

// The table of functions that `bind` finds in `soname` (with SharedLibrary::Find), made once,
// on the first call for Table, thread-safe; null when the library or one of them is missing.
template <class Table>
const Table* LoadFunctions(const char* soname, const char* feature, void (*bind)(SharedLibrary&, Table&)) {
  static const Table* loaded = [&]() -> const Table* {
    static Table table;
    SharedLibrary lib(soname, feature);
    bind(lib, table);
    return lib.Ok() ? &table : nullptr;
  }();
  return loaded;
}

}  // namespace engine
