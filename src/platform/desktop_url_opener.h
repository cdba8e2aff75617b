#pragma once
// Opens allowed URLs with the desktop's opener ("xdg-open"), started with the URL as its one
// argument, never through a shell.
#include <string>

#include "platform/process_launcher.h"
#include "platform/url_opener.h"

namespace platform {

class DesktopUrlOpener : public UrlOpener {
 public:
  // program: the opener to start (tests pass a recorder script).
  explicit DesktopUrlOpener(std::string program = "xdg-open") : launcher(std::move(program)) {}

  bool Open(const std::string& url) override;
  // Reaps finished openers; one that failed is logged.
  void Poll() override { launcher.Poll(); }
  std::size_t Running() const { return launcher.Running(); }

 private:
  ProcessLauncher launcher;
};

}  // namespace platform
