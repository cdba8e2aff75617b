#pragma once
// Where the game's shipped content (art, sound, scene data, configuration) lives on disk.
// The app sets the root once at start-up; everything else asks for paths relative to it.
#include <filesystem>
#include <string_view>

namespace engine {

// Sets the content root (the repository's content/ folder, or an installed copy).
void SetContentRoot(const std::filesystem::path& root);
const std::filesystem::path& ContentRoot();
// Absolute path of a content-relative file such as "art/ui/coin.png".
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace engine
