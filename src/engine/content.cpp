#include "engine/content.h"

namespace engine {
namespace {
std::filesystem::path& Root() {
#ifdef DRESSUP_CONTENT_DIR
  static std::filesystem::path root = DRESSUP_CONTENT_DIR;
#else
  static std::filesystem::path root = "content";
#endif
  return root;
}
}  // namespace

void SetContentRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& ContentRoot() { return Root(); }
std::filesystem::path ContentPath(std::string_view relative) { return Root() / relative; }

}  // namespace engine
