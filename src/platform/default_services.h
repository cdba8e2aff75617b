#pragma once
// The services a build makes when nobody installed stand-ins (platform::Services): the
// desktop's (xdg-open, the share folder, the pictures folder, libcurl) or, in the web build,
// the browser's (platform/web).
#include <filesystem>
#include <memory>

#include "platform/gallery_saver.h"
#include "platform/http_client.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

namespace platform {

std::unique_ptr<UrlOpener> MakeDefaultUrlOpener();
// sharedFolder: where a desktop share puts its copy of the file.
std::unique_ptr<ShareSheet> MakeDefaultShareSheet(const std::filesystem::path& sharedFolder);
std::unique_ptr<GallerySaver> MakeDefaultGallerySaver();
// True where that saver hands pictures to the browser as downloads (a page): they go where the
// player's browser puts downloads, whichever data folder the run was given.
bool DefaultGallerySaverDownloads();
std::unique_ptr<HttpClient> MakeDefaultHttpClient();

}  // namespace platform
