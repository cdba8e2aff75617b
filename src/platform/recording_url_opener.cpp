/*
 * Runs each address through the shared Allowed check, logging refusals and keeping accepted ones
 * without launching anything.
 */
#include "platform/recording_url_opener.h"

#include "engine/log.h"

namespace platform {

bool RecordingUrlOpener::Open(const std::string& url) {
  requested.push_back(url);
  std::string why;
  if (!Allowed(url, &why)) {
    engine::Log("URL refused (" + why + "): " + Printable(url));
    return false;
  }
  opened.push_back(url);
  return true;
}

}  // namespace platform
