/*
 * Checks each URL with Allowed before launching the opener; a refusal returns false at once, while
 * a failing exit status is only logged later.
 */
#include "platform/desktop_url_opener.h"

#include "engine/log.h"

namespace platform {

bool DesktopUrlOpener::Open(const std::string& url) {
  std::string why;
  if (!Allowed(url, &why)) {
    engine::Log("URL refused (" + why + "): " + Printable(url));
    return false;
  }
  const std::string program = launcher.Program();
  // Captured by copy, since this runs after Open has returned.
  return launcher.Launch({url}, [program, url](int status) {
    if (status != 0)
      engine::Log(program + " could not open " + Printable(url) + " (exit status " + std::to_string(status) + ")");
  });
}

}  // namespace platform
