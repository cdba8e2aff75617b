#pragma once
// Pictures the game wrote into its own data folder (screenshots) are drawn by name, like
// content images: "data:" + file name + "#" + tag. The file name is one entry at the top of
// the data folder, never a path. The tag never reaches the file system: a new tag gives a
// rewritten file a new name (renderers cache pictures by name), and a tag ending in "@N" asks
// for a copy reduced to at most N pixels on its longer side (thumbnails).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// At start-up: the folder that "data:" names refer to. Until it is set no such name resolves.
void SetDataImageFolder(const std::filesystem::path& folder);

// The drawable name of `fileName` in the data folder; maxSide > 0 asks for a reduced copy.
std::string DataImageName(const std::string& fileName, const std::string& tag, int maxSide = 0);

struct DataImageFile {
  std::filesystem::path path;  // absolute file in the data folder
  int maxSide = 0;             // 0: full size
};

// The file a "data:" name stands for; nullopt for any other name, for a name whose file part
// is empty, ".", "..", holds a separator or a NUL, and while no folder is set.
std::optional<DataImageFile> ResolveDataImage(std::string_view name);

}  // namespace engine
