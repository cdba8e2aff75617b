#pragma once
// Opening an outbound address (store pages, privacy policy, developer page) in the device's
// own handler. Only https and the two store deep-link schemes ("market", "itms-apps") are
// opened; anything else is refused with one log line.
#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands url to the handler. False when the URL was refused or could not be handed over.
  virtual bool Open(const std::string& url) = 0;
  // Once per frame: collects the handler's answers (desktop: reaps the opener process).
  virtual void Poll() {}

  // True when url may be opened: an allowed scheme, something after it, no blanks or
  // control characters, at most 8 KiB. On false, why says what is wrong.
  static bool Allowed(std::string_view url, std::string* why = nullptr);
  // url made printable for a log line (control bytes escaped, long text cut).
  static std::string Printable(std::string_view url);
};

}  // namespace platform
