/*
 * Turns catalog keys into content paths, returning only those that name an existing regular file.
 * Path and List try the catalog first and the caller's fallback second; WordPicture adds a check
 * of the PNG itself to Path's answer.
 */
#include "game/core/menu_art.h"

#include <filesystem>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/png_chunks.h"
#include "game/core/art_catalog.h"

namespace game {

namespace {
bool Exists(const std::string& relative) {
  // Refuses absolute paths and any path containing two dots in a row, so a name like "a..b.png"
  // fails too.
  if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string::npos) return false;
  // With an error code, a failed file query counts as "not there" instead of throwing.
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
  // One usable catalog entry is enough to rule out the fallback; the two lists are never mixed.
  if (!out.empty()) return out;
  for (const std::string& f : fallback)
    if (std::string p = Usable(f); !p.empty()) out.push_back(p);
  return out;
}

std::string MenuArt::WordPicture(const std::string& key) {
  const std::string p = Path(key);
  if (p.empty()) return p;
  const std::string damage = engine::PngFileDamage(engine::ContentPath(p));
  if (damage.empty()) return p;
  // Why this line and not the renderer's: the picture is never handed to the renderer.
  engine::LogOnce("Menu art: cannot use the picture '" + p + "': " + damage + "; its button shows its word");
  return "";
}

float MenuArt::Slice(const std::string& image) { return ArtCatalog::Get().NinePatch(image); }

}  // namespace game
