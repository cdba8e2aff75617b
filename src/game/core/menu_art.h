#pragma once
// The pictures and sounds the menu and panel scenes use, looked up in the art catalog
// (ArtCatalog) when a scene is built. A key the catalog lacks, or a file that is not there,
// gives the fallback path if that file exists, else "" (the scene then draws a plain colour).
#include <string>
#include <vector>

namespace game {

class MenuArt {
 public:
  // The content-relative file for a dotted catalog key such as "ui.playButton".
  static std::string Path(const std::string& key, const std::string& fallback = "");
  // The files listed under a catalog key (an array, or an object's values in key order);
  // `fallback` when the catalog has none. Only existing files are returned.
  static std::vector<std::string> List(const std::string& key, const std::vector<std::string>& fallback = {});
  // For a button whose word is part of its picture (PLAY): the picture's path when it is
  // whole; "" when it is missing or damaged (one log line), so the button draws its word.
  static std::string WordPicture(const std::string& key);
  // The 9-slice corner size the catalog gives for an image (0: stretch it whole).
  static float Slice(const std::string& image);
};

}  // namespace game
