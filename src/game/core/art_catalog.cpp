/*
 * Loads the art catalog on first use and answers lookups from its maps. Get reads the file and
 * hands the text to Parse; when the file is missing or too large it keeps a default catalog, whose
 * empty maps send lookups to their fallbacks. CloseUpOf and BehindOf take two steps: from a
 * picture's path to its partner's path, then through Find to that partner's placement.
 */
#include "game/core/art_catalog.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite.h"

namespace game {

namespace {
// The catalog is a few hundred kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Reads one byte per pair of digits: "#ff8000" gives 255, 128, 0 and leaves alpha at its preset
// 255. The length test leaves an even number of digits after the '#', so text[i + 1] stays in
// range.
std::optional<engine::Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channel[4] = {255, 255, 255, 255};
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[k] = static_cast<float>(hi * 16 + lo);
  }
  return engine::Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

const ArtCatalog& ArtCatalog::Get() {
  // A function-local static is built once, so later edits to the file are not seen until the next
  // run.
  static const ArtCatalog catalog = [] {
    const auto path = engine::ContentPath("art/catalog.json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      engine::Log("Art catalog " + path.string() + " is missing; scenes use their fallback art placement");
      return ArtCatalog();
    }
    std::error_code ec;
    // On an error file_size returns the largest uintmax_t, so a file whose size cannot be read is
    // turned down here too.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes) {
      engine::Log("Art catalog " + path.string() + " is too large; scenes use their fallback art placement");
      return ArtCatalog();
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path.string());
  }();
  return catalog;
}

const ArtPlacement* ArtCatalog::Find(const std::string& image) const {
  auto it = placements.find(image);
  return it == placements.end() ? nullptr : &it->second;
}

const ArtPlacement* ArtCatalog::CloseUpOf(const std::string& stage) const {
  auto it = closeUps.find(stage);
  return it == closeUps.end() ? nullptr : Find(it->second);
}

const ArtPlacement* ArtCatalog::BehindOf(const std::string& item) const {
  auto it = behinds.find(item);
  return it == behinds.end() ? nullptr : Find(it->second);
}

int ArtCatalog::SortOrder(const std::string& category, int fallback) const {
  auto it = sortOrders.find(category);
  return it == sortOrders.end() ? fallback : it->second;
}

std::string ArtCatalog::Path(const std::string& table, const std::string& key) const {
  return Entry(table + "." + key);
}

std::string ArtCatalog::Entry(const std::string& dottedKey) const {
  auto it = entries.find(dottedKey);
  return it == entries.end() ? std::string() : it->second;
}

const std::vector<std::string>& ArtCatalog::Entries(const std::string& dottedKey) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<std::string> none;
  auto it = lists.find(dottedKey);
  return it == lists.end() ? none : it->second;
}

const std::optional<engine::Vec2>* ArtCatalog::HandTip(const std::string& key) const {
  auto it = handTips.find(key);
  return it == handTips.end() ? nullptr : &it->second;
}

std::optional<ArtTool> ArtCatalog::Tool(const std::string& kind) const {
  auto it = tools.find(kind);
  // A tool listed without a picture counts as absent, so callers never receive an empty image
  // path.
  if (it == tools.end() || it->second.image.empty()) return std::nullopt;
  return it->second;
}

float ArtCatalog::NinePatch(const std::string& image) const {
  auto it = ninePatch.find(image);
  return it == ninePatch.end() ? 0.f : it->second;
}

float ArtCatalog::UiPixelsPerUnit(const std::string& image) const {
  // Placed pictures are also in `named`, hence the second test. With screenScale 2, a button named
  // only in a table gets 200 pixels per unit, while a placed dress stays at 100.
  const bool screenArt = named.contains(image) && !placements.contains(image);
  return engine::kUiPixelsPerUnit * (screenArt ? screenScale : 1);
}

std::vector<std::string> ArtCatalog::SharedPictures() const {
  std::set<std::string> seen;
  std::vector<std::string> out;
  // Keeps the order of first appearance and drops empty paths and repeats.
  auto add = [&](const std::string& image) {
    if (!image.empty() && seen.insert(image).second) out.push_back(image);
  };
  for (const ArtPlacement& layer : rigLayers) add(layer.image);
  if (blinkLids) add(blinkLids->image);
  // The prefixes include the dot so that only whole table names match: "ui.coin" is taken,
  // "uiMeta.hand" is not.
  for (const auto& [key, image] : entries)
    for (const char* table : {"ui.", "tabs.", "fx.", "result."})
      if (key.rfind(table, 0) == 0) add(image);
  for (const auto& [kind, tool] : tools) add(tool.image);
  for (const std::string& avatar : avatars) add(avatar);
  return out;
}

}  // namespace game
