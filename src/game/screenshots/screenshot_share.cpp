#include "game/screenshots/screenshot_share.h"

#include <filesystem>

#include "engine/log.h"
#include "game/core/stores.h"
#include "game/screenshots/screenshot_files.h"
#include "platform/services.h"

namespace game {
namespace fs = std::filesystem;

namespace {
// The chosen target's name comes from outside; it is kept to one printable line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  return out;
}
}  // namespace

platform::ShareRequest ScreenshotShare::RequestFor(const std::string& filePath) {
  platform::ShareRequest r;
  r.filePath = filePath;
  r.subject = kSubject;
  r.text = kText;
  r.url = GameStorePage(platform::Services::GetSettings());
  return r;
}

const platform::ShareCallback& ScreenshotShare::ResultCallback() {
  static const platform::ShareCallback callback = [](platform::ShareOutcome outcome, const std::string& chosenApp) {
    engine::Log("Share result: " + std::string(platform::ShareOutcomeName(outcome)) +
                ", selected app: " + OneLine(chosenApp));
  };
  return callback;
}

bool ScreenshotShare::ShareNewest() {
  const fs::path folder = ScreenshotFiles::Folder();
  if (folder.empty()) {
    engine::Log("Share: no data folder, nothing shared");
    return false;
  }
  std::string error;
  const int m = static_cast<int>(ScreenshotFiles::ListPngs(folder, &error).size());
  if (!error.empty()) engine::Log("Share: " + error);
  const fs::path file = ScreenshotFiles::PathOf(m - 1);
  // Why: with gaps in the numbering (a screenshot deleted in the gallery) or no screenshot at
  // all, m - 1 names no file; the share sheet is not handed a path that does not exist.
  if (!ScreenshotFiles::IsPlainFile(file)) {
    engine::Log("Share: no screenshot " + ScreenshotFiles::Printable(file.filename().string()) + " to share (" +
                std::to_string(m) + " PNG files in the data folder)");
    return false;
  }
  platform::Services::GetShareSheet().Share(RequestFor(file.string()), ResultCallback());
  return true;
}

}  // namespace game
