#pragma once
// Scene bundles: our own packaging of extra scenes, a zip (or tar) archive holding
// "manifest.json" plus the scenes' data files and pictures. A bundle arrives from the
// network, so Decode() checks every entry and the manifest before anything is kept, and the
// whole bundle is held in memory; only ExtractTo() writes, and only below its folder.
//
// manifest.json: {"format": "dressup-scene-bundle", "version": 1,
//                 "scenes": ["scenes/BonusRoom.json", ...]}
// Each scene path names a file of the bundle; the scene's name is that file's name without
// its extension ("BonusRoom").
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::promo {

constexpr std::string_view kBundleFormatId = "dressup-scene-bundle";
constexpr int kBundleFormatVersion = 1;
constexpr std::string_view kBundleManifestName = "manifest.json";

// What one bundle may hold; anything beyond is rejected before it is kept.
struct BundleLimits {
  std::size_t maxArchiveBytes = 32u << 20;  // the download itself
  std::size_t maxEntries = 512;             // headers of any type, directories included
  std::size_t maxEntryBytes = 16u << 20;    // one file, uncompressed
  std::size_t maxTotalBytes = 64u << 20;    // all files, uncompressed
  std::size_t maxManifestBytes = 64u << 10;
  std::size_t maxPathBytes = 200;
  std::size_t maxPathDepth = 8;
  std::size_t maxScenes = 32;
};

class SceneBundle {
 public:
  // Checks and decodes a bundle held in memory. On rejection returns nullopt and puts one
  // log-ready line into *error (when given). Never writes to disk.
  static std::optional<SceneBundle> Decode(std::string_view bytes, std::string* error = nullptr,
                                           const BundleLimits& limits = {});

  // The scene data paths of the manifest, in its order.
  const std::vector<std::string>& ScenePaths() const { return scenePaths; }
  // The name of each scene (file name without extension), manifest order.
  std::vector<std::string> SceneNames() const;
  // The bytes of the file at `path` (as listed by FilePaths), or null.
  const std::string* File(std::string_view path) const;
  // Every file path of the bundle, sorted; directories are implied by the paths.
  std::vector<std::string> FilePaths() const;

  // Writes every file below `folder` (created when missing), replacing files of the same
  // name. Refuses to write through a link or over a directory. False + *error on failure.
  bool ExtractTo(const std::filesystem::path& folder, std::string* error = nullptr) const;

 private:
  std::vector<std::string> scenePaths;
  std::map<std::string, std::string, std::less<>> files;
};

// The file name of `path` without its last extension: "scenes/Room.json" -> "Room".
std::string SceneNameFromPath(std::string_view path);

// The checked form of an archive entry name: relative, '/'-separated, no empty, "." or ".."
// part, only letters, digits, space, '.', '_' and '-', within the limits. A leading "./"
// and (for directories) a trailing '/' are dropped. Nullopt + *why when it is unsafe.
std::optional<std::string> CheckEntryPath(std::string_view raw, bool isDirectory, const BundleLimits& limits,
                                          std::string* why);

}  // namespace game::promo
