#include "game/core/menu_art.h"

#include <filesystem>

#include "engine/content.h"
#include "game/core/art_catalog.h"

namespace game {

namespace {
bool Exists(const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(engine::ContentPath(relative), ec);
}

// Catalog paths may be written relative to content/ or to content/art/.
std::string Usable(const std::string& p) {
  if (Exists(p)) return p;
  if (Exists("art/" + p)) return "art/" + p;
  return "";
}
}  // namespace

std::string MenuArt::Path(const std::string& key, const std::string& fallback) {
  if (std::string p = Usable(ArtCatalog::Get().Entry(key)); !p.empty()) return p;
  return Usable(fallback);
}

std::vector<std::string> MenuArt::List(const std::string& key, const std::vector<std::string>& fallback) {
  std::vector<std::string> out;
  for (const std::string& entry : ArtCatalog::Get().Entries(key))
    if (std::string p = Usable(entry); !p.empty()) out.push_back(p);
  if (!out.empty()) return out;
  for (const std::string& f : fallback)
    if (std::string p = Usable(f); !p.empty()) out.push_back(p);
  return out;
}

float MenuArt::Slice(const std::string& image) { return ArtCatalog::Get().NinePatch(image); }

}  // namespace game
