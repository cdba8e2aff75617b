/*
 * Adds a section to the state dump that reports the URLs, shares and gallery saves requested
 * through the platform services. The callback captures nothing and looks the services up each time
 * it runs, so it reports whichever ones are in place then.
 */
#include "scenario/services_dump.h"

#include <nlohmann/json.hpp>

#include "platform/recording_gallery_saver.h"
#include "platform/recording_share_sheet.h"
#include "platform/recording_url_opener.h"
#include "platform/services.h"
#include "scenario/state_dump.h"

namespace scenario {

void RegisterServicesDump() {
  AddDumpSection("services", [] {
    using nlohmann::json;
    json d = json::object();
    // The pointer form of dynamic_cast gives null for another kind of opener, which selects the
    // empty lists below.
    auto* opener = dynamic_cast<platform::RecordingUrlOpener*>(&platform::Services::GetUrlOpener());
    d["requestedUrls"] = opener ? opener->Requested() : std::vector<std::string>{};
    d["openedUrls"] = opener ? opener->Opened() : std::vector<std::string>{};
    // Created as an array explicitly, because a default json value would print as null when
    // nothing was shared.
    json shares = json::array();
    if (auto* sheet = dynamic_cast<platform::RecordingShareSheet*>(&platform::Services::GetShareSheet()))
      for (const auto& r : sheet->Requests())
        shares.push_back(
            {{"file", r.filePath}, {"mimeType", r.mimeType}, {"subject", r.subject}, {"text", r.text}, {"url", r.url}});
    d["shares"] = shares;
    json saves = json::array();
    if (auto* saver = dynamic_cast<platform::RecordingGallerySaver*>(&platform::Services::GetGallerySaver()))
      for (const auto& r : saver->Requests())
        saves.push_back({{"imagePath", r.imagePath}, {"album", r.album}, {"fileName", r.fileName}});
    d["gallerySaves"] = saves;
    return d;
  });
}

}  // namespace scenario
