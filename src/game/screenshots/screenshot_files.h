#pragma once
// The screenshot files: "Dressup Game Screenshot N.png" at the top of the data folder, how a
// frame is captured into one without ever leaving a half-written file under that name, and
// the check made before a file is shown (a whole, well-formed PNG).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/math_types.h"

namespace game {

class ScreenshotFiles {
 public:
  static constexpr const char* kPrefix = "Dressup Game Screenshot ";
  // Files larger than this are not screenshots; they are refused without being read whole.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // "Dressup Game Screenshot " + n in decimal + ".png".
  static std::string FileName(int n);
  // The data folder (AppServices::DataDir()); empty while the app has not set one.
  static std::filesystem::path Folder();
  // The data folder followed by FileName(n); empty while there is no data folder.
  static std::filesystem::path PathOf(int n);

  // The number the next capture takes: the first n at or above `from` (and at most INT_MAX)
  // whose file name nothing in `folder` has, so a capture never replaces a photo, even after
  // "ScreenshotIndex" was lost; nullopt when every such number is taken.
  static std::optional<int> FirstFreeNumber(const std::filesystem::path& folder, int from);

  // True when `path` is a regular file itself: a symbolic link (even to a picture) is not, so
  // nothing outside the data folder is ever listed, opened, shared or copied through one.
  static bool IsPlainFile(const std::filesystem::path& path);

  // Names (no folder) of the plain files (IsPlainFile) at the top of `folder` whose names end
  // in ".png", in the order the folder lists them. An unreadable folder gives what could be listed and
  // sets `error`.
  static std::vector<std::string> ListPngs(const std::filesystem::path& folder, std::string* error = nullptr);

  // True when `path` holds a whole PNG picture: the signature, a header chunk first with a
  // size of 1..8192 pixels a side, every chunk's checksum right, image data, and the end chunk.
  // On success `size` gets the picture's size; on failure `why` says what is wrong.
  static bool CheckPng(const std::filesystem::path& path, engine::Vec2* size, std::string* why);

  // Draws the current frame with `renderer` and writes it to `target`: first to a hidden
  // temporary file beside it, checked, then given the name `target` only while nothing has
  // that name, so neither a full or read-only folder nor a file that appeared meanwhile loses
  // what the folder held. False with `why` set on failure (the temporary file is removed).
  static bool CaptureFrame(engine::Renderer* renderer, const engine::DrawList& frame,
                           const std::filesystem::path& target, std::string* why);

  // `text` made safe for one log line: control bytes escaped, long text cut, in quotes.
  static std::string Printable(const std::string& text);
};

}  // namespace game
