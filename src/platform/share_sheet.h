#pragma once
// Sharing a file through the device's share sheet, with a subject, a text and a URL. The
// outcome and the name of the target the player chose arrive later, on the frame loop.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ShareOutcome { Shared, NotShared, Unknown };

// "Shared", "NotShared", "Unknown".
std::string_view ShareOutcomeName(ShareOutcome outcome);

struct ShareRequest {
  std::string filePath;
  std::string mimeType;  // empty: let the sheet decide
  std::string subject;
  std::string text;
  std::string url;
};

using ShareCallback = std::function<void(ShareOutcome outcome, const std::string& chosenApp)>;

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Opens the sheet for request; the callback runs from a later Poll(), never inside Share().
  virtual void Share(const ShareRequest& request, ShareCallback done) = 0;
  // Once per frame: delivers outcomes.
  virtual void Poll() {}
};

}  // namespace platform
