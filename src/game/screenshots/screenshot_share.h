#pragma once
// Sharing a screenshot and the texts that go with saving and sharing one.
#include <string>

#include "platform/share_sheet.h"

namespace game {

class ScreenshotShare {
 public:
  static constexpr const char* kSubject = "Fashion Game By Brindlewick";
  static constexpr const char* kText = "Playing this amazing fashion game. Try it now!";
  static constexpr const char* kAlbum = "Lumivelle";
  static constexpr const char* kAlbumFileName = "My Art";

  // Shares the screenshot numbered one below the count of PNG files in the data folder (the
  // newest while the numbering has no gaps). When no file carries that number nothing is
  // shared and one line is logged. False when nothing was handed to the share sheet.
  static bool ShareNewest();
  // The request for `filePath`: the texts above and the game's store page.
  static platform::ShareRequest RequestFor(const std::string& filePath);
  // The one result callback, made on first use: logs "Share result: <outcome>, selected app: <app>".
  static const platform::ShareCallback& ResultCallback();
};

}  // namespace game
