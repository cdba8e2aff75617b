#pragma once
// UrlOpener stand-in for tests: applies the same rule as the desktop opener and records every
// address it was asked to open, and those it accepted.
#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace platform {

class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;

  // Every address passed to Open, refused ones included, in order.
  const std::vector<std::string>& Requested() const { return requested; }
  // The addresses that passed the scheme rule, in order.
  const std::vector<std::string>& Opened() const { return opened; }
  void Clear() {
    requested.clear();
    opened.clear();
  }

 private:
  std::vector<std::string> requested;
  std::vector<std::string> opened;
};

}  // namespace platform
