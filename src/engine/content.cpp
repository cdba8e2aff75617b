/*
 * Resolves content paths against one process-wide root and keeps the set of content parts still to
 * arrive.
 */
#include "engine/content.h"

#include <set>
#include <system_error>

namespace engine {
namespace {
std::filesystem::path& Root() {
  // The search runs once, on the first call of Root, even when that call comes from
  // SetContentRoot, whose value then replaces the result.
  static std::filesystem::path root = [] {
    std::optional<std::filesystem::path> found = LocateContent(ProgramDir());
    return found ? *found : std::filesystem::path("content");
  }();
  return root;
}
std::set<std::string>& PendingParts() {
  static std::set<std::string> parts;
  return parts;
}
}  // namespace

// A set, so naming a part twice still needs just one ContentPartDone.
void ExpectContentPart(const std::string& part) { PendingParts().insert(part); }
void ContentPartDone(const std::string& part) { PendingParts().erase(part); }
bool ContentPartPending(const std::string& part) { return PendingParts().count(part) != 0; }
void detail::ResetContentParts() { PendingParts().clear(); }

void SetContentRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& ContentRoot() { return Root(); }
std::filesystem::path ContentPath(std::string_view relative) { return Root() / relative; }

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programDir) {
  if (programDir.empty()) return {};
  // For "/opt/game/bin" this gives "/opt/game/share/dressup", "/opt/game/bin/content" and
  // "/opt/game/content".
  return {(programDir / ".." / "share" / "dressup").lexically_normal(), programDir / "content",
          (programDir / ".." / "content").lexically_normal()};
}

std::optional<std::filesystem::path> LocateContent(const std::filesystem::path& programDir) {
  std::error_code ec;
  for (const std::filesystem::path& dir : ContentCandidates(programDir)) {
    // With `ec` a folder that cannot be read counts as no match instead of throwing.
    if (std::filesystem::is_regular_file(dir / "config" / "settings.json", ec)) return dir;
  }
  return std::nullopt;
}

}  // namespace engine
