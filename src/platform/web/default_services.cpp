/*
 * Chooses the browser implementations for the web build, behind the factory functions that
 * platform::Services calls when a slot is empty.
 */
#include "platform/default_services.h"

#include "platform/web/browser_services.h"
#include "platform/web/fetch_http_client.h"

namespace platform {

std::unique_ptr<UrlOpener> MakeDefaultUrlOpener() { return std::make_unique<BrowserUrlOpener>(); }
// The folder is unused: the sheet hands the file's bytes to the page and writes no copy.
std::unique_ptr<ShareSheet> MakeDefaultShareSheet(const std::filesystem::path&) {
  return std::make_unique<BrowserShareSheet>();
}
std::unique_ptr<GallerySaver> MakeDefaultGallerySaver() { return std::make_unique<BrowserGallerySaver>(); }
bool DefaultGallerySaverDownloads() { return true; }
std::unique_ptr<HttpClient> MakeDefaultHttpClient() { return std::make_unique<FetchHttpClient>(); }
std::unique_ptr<DataFolderLock> MakeDataFolderLock() { return std::make_unique<BrowserDataFolderLock>(); }

}  // namespace platform
