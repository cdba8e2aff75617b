/*
 * Builds and parses the names of pictures in the data folder. DataImageName and ResolveDataImage
 * must agree on the format, and both work on the text alone, without checking that the file
 * exists.
 */
#include "engine/data_image.h"

#include <charconv>

namespace engine {
namespace {
constexpr std::string_view kPrefix = "data:";
// Why: a reduction request beyond this is no reduction; it must not make huge surfaces.
constexpr int kMaxReducedSide = 4096;

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void SetDataImageFolder(const std::filesystem::path& folder) { Folder() = folder; }

// The tag must hold no '#', since the parser splits at the last one. For example a.png, v2 and 256
// give data:a.png#v2@256.
std::string DataImageName(const std::string& fileName, const std::string& tag, int maxSide) {
  std::string name = std::string(kPrefix) + fileName + "#" + tag;
  if (maxSide > 0) name += "@" + std::to_string(maxSide);
  return name;
}

std::optional<DataImageFile> ResolveDataImage(std::string_view name) {
  if (name.substr(0, kPrefix.size()) != kPrefix || Folder().empty()) return std::nullopt;
  std::string_view rest = name.substr(kPrefix.size());
  // The file name may itself hold "#": the tag starts at the last one.
  const size_t hash = rest.rfind('#');
  if (hash == std::string_view::npos) return std::nullopt;
  std::string_view file = rest.substr(0, hash);
  std::string_view tag = rest.substr(hash + 1);
  // The explicit length 3 keeps the NUL among the refused characters; a plain C string would end
  // before it.
  if (file.empty() || file == "." || file == ".." ||
      file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::nullopt;
  DataImageFile out;
  out.path = Folder() / std::filesystem::path(std::string(file));
  if (size_t at = tag.rfind('@'); at != std::string_view::npos) {
    // A malformed or too large number leaves maxSide at 0, the full size: @256 gives 256, while
    // @12x and @5000 are ignored.
    int side = 0;
    std::string_view digits = tag.substr(at + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
    if (ec == std::errc() && end == digits.data() + digits.size() && side > 0 && side <= kMaxReducedSide)
      out.maxSide = side;
  }
  return out;
}

}  // namespace engine
