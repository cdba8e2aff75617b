/*
 * Binds the platform service interfaces to their desktop implementations, so callers receive owned
 * objects without naming a concrete class.
 */
#include "platform/default_services.h"

#include "platform/curl_http_client.h"
#include "platform/data_folder_lock.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/desktop_share_sheet.h"
#include "platform/desktop_url_opener.h"

namespace platform {

std::unique_ptr<UrlOpener> MakeDefaultUrlOpener() { return std::make_unique<DesktopUrlOpener>(); }
std::unique_ptr<ShareSheet> MakeDefaultShareSheet(const std::filesystem::path& sharedFolder) {
  return std::make_unique<DesktopShareSheet>(sharedFolder);
}
// The default constructor looks up the pictures folder here, so the saver keeps the folder found
// at creation.
std::unique_ptr<GallerySaver> MakeDefaultGallerySaver() { return std::make_unique<DesktopGallerySaver>(); }
// Must match the saver made above, which writes into a folder itself.
bool DefaultGallerySaverDownloads() { return false; }
std::unique_ptr<HttpClient> MakeDefaultHttpClient() { return std::make_unique<CurlHttpClient>(); }
std::unique_ptr<DataFolderLock> MakeDataFolderLock() { return std::make_unique<FileDataFolderLock>(); }

}  // namespace platform
