#pragma once
// The pictures the menu scenes use, looked up in the art catalog (content/art/catalog.json)
// when a menu scene is built. A key the catalog lacks, or a file that is not there, gives
// the fallback path if that file exists, else "" (the scene then draws a plain colour).
#include <string>
#include <vector>

namespace game {

class MenuArt {
 public:
  // The content-relative image for a dotted catalog key such as "ui.play_button".
  static std::string Path(const std::string& key, const std::string& fallback = "");
  // The images listed under a catalog key (an array, or an object's values in key order);
  // `fallback` when the catalog has none. Only existing files are returned.
  static std::vector<std::string> List(const std::string& key,
                                       const std::vector<std::string>& fallback = {});
  // The 9-slice corner size the catalog gives for an image (0: stretch it whole).
  static float Slice(const std::string& image);
  // Forgets the parsed catalog (tests that swap the content folder).
  static void Reload();
};

}  // namespace game
