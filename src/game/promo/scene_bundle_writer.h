#pragma once
// Packs scene bundles: the counterpart of SceneBundle::Decode for tools and tests. The
// writer stores entries exactly as asked (so tests can build hostile archives too);
// PackFolder() is the checked way to turn a folder into a bundle the game accepts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::promo {

class SceneBundleWriter {
 public:
  enum class Format { Zip, Tar };
  explicit SceneBundleWriter(Format archive = Format::Zip) : format(archive) {}

  // Adds a regular file with these bytes under `name` (stored as given, unchecked).
  void AddFile(std::string name, std::string bytes);
  // Adds a folder entry.
  void AddDirectory(std::string name);
  // Adds a symbolic link to `target`.
  void AddSymlink(std::string name, std::string target);
  // Adds a hard link to the earlier entry `target` (tar only).
  void AddHardlink(std::string name, std::string target);
  // Adds a character device entry (tar only).
  void AddDevice(std::string name);

  // The archive's bytes, or nullopt + *error when the archive library refuses.
  std::optional<std::string> Finish(std::string* error = nullptr) const;

 private:
  struct Entry {
    enum class Kind { File, Directory, Symlink, Hardlink, Device } kind;
    std::string name;
    std::string bytes;  // file contents, or the link target
  };
  Format format;
  std::vector<Entry> entries;
};

// The manifest text for these scene data paths.
std::string BundleManifestJson(const std::vector<std::string>& scenePaths);

// Packs every regular file below `folder` into a zip bundle. Uses the folder's
// manifest.json when present, else writes one listing scenes/*.json (sorted). Refuses
// links and special files, and checks the result with SceneBundle::Decode.
std::optional<std::string> PackFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace game::promo
