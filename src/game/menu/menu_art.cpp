/*
 * Resolves menu picture keys against one JSON tree that is parsed on the first lookup and shared
 * by later ones. Path and List walk the tree by key, turn what they find into a file path and pass
 * it on if that file exists; the caller's fallback goes through the same file check. Slice reads a
 * separate table of the same tree. A missing or malformed catalog leaves the tree null, so a
 * lookup ends in its fallback or in 0.
 */
#include "game/menu/menu_art.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"

namespace game {
using nlohmann::json;

namespace {
struct Catalog {
  bool loaded = false;
  json root;
};

Catalog& Cache() {
  static Catalog c;
  return c;
}

const json& Root() {
  Catalog& c = Cache();
  if (c.loaded) return c.root;
  // Set before the file is opened, so a missing or malformed catalog is tried and logged once, not
  // on each lookup, until Reload.
  c.loaded = true;
  std::filesystem::path path = engine::ContentPath("art/catalog.json");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log("Art catalog " + path.string() + " not found; the menu uses its own picture paths");
    return c.root;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  c.root = json::parse(ss.str(), nullptr, false);
  if (c.root.is_discarded() || !c.root.is_object()) {
    engine::Log("Art catalog " + path.string() + " is not a JSON object; the menu uses its own picture paths");
    c.root = json();
  }
  return c.root;
}

// Walks one object level per dotted part: in "ui.play_button" the dot at 2 gives "ui", start
// becomes 3, and the rest is the last part. A missing part or a non-object on the way gives null.
// The pointer leads into the cached tree, so it must not be kept across Reload.
const json* Find(const std::string& key) {
  const json* node = &Root();
  size_t start = 0;
  while (node && start <= key.size()) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object() || !node->contains(part)) return nullptr;
    node = &(*node)[part];
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

// A catalog entry names its file directly or under "path"/"file"/"image".
std::string EntryPath(const json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  if (entry.is_object())
    for (const char* k : {"path", "file", "image", "png"})
      if (entry.contains(k) && entry[k].is_string()) return entry[k].get<std::string>();
  return "";
}

bool Exists(const std::string& relative) {
  if (relative.empty() || relative.find("..") != std::string::npos) return false;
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
  if (const json* entry = Find(key)) {
    std::string p = Usable(EntryPath(*entry));
    if (!p.empty()) return p;
  }
  return Usable(fallback);
}

std::vector<std::string> MenuArt::List(const std::string& key, const std::vector<std::string>& fallback) {
  std::vector<std::string> out;
  if (const json* entry = Find(key)) {
    if (entry->is_array() || entry->is_object())
      for (const json& item : *entry) {
        std::string p = Usable(EntryPath(item));
        if (!p.empty()) out.push_back(p);
      }
  }
  // The fallback replaces the catalog's list as a whole, and just when no entry was usable: one
  // existing file out of five gives a list of one.
  if (!out.empty()) return out;
  for (const std::string& f : fallback)
    if (std::string p = Usable(f); !p.empty()) out.push_back(p);
  return out;
}

float MenuArt::Slice(const std::string& image) {
  const json& root = Root();
  if (!root.is_object() || !root.contains("ninePatch")) return 0;
  const json& table = root["ninePatch"];
  if (!table.is_object() || !table.contains(image) || !table[image].is_number()) return 0;
  return table[image].get<float>();
}

void MenuArt::Reload() { Cache() = Catalog{}; }

}  // namespace game
