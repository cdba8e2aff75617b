#pragma once
// The process-wide platform services the game reaches: one current instance of each. Getters
// create the desktop implementation on first use; tests install stand-ins with the setters
// and put the defaults back with Reset(). Frame-loop thread only.
//
// The frame loop calls Services::Poll() once per frame: HTTP transfers advance and every
// platform callback (HTTP results, share outcomes, gallery saves) runs from inside it.
#include <memory>

#include "platform/data_folder.h"
#include "platform/gallery_saver.h"
#include "platform/http_client.h"
#include "platform/permissions.h"
#include "platform/settings.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

namespace platform {

class Services {
 public:
  // Default: DesktopUrlOpener ("xdg-open").
  static UrlOpener& GetUrlOpener();
  static void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
  // Default: DesktopShareSheet into the data folder's "shared" subfolder.
  static ShareSheet& GetShareSheet();
  static void SetShareSheet(std::unique_ptr<ShareSheet> sheet);
  // Default: DesktopGallerySaver into the user's pictures folder.
  static GallerySaver& GetGallerySaver();
  static void SetGallerySaver(std::unique_ptr<GallerySaver> saver);
  // Default: CurlHttpClient.
  static HttpClient& GetHttpClient();
  static void SetHttpClient(std::unique_ptr<HttpClient> client);
  // Default: DesktopPermissions (everything granted).
  static Permissions& GetPermissions();
  static void SetPermissions(std::unique_ptr<Permissions> permissions);
  // Default: content/config/settings.json loaded on first use.
  static Settings& GetSettings();
  static void SetSettings(Settings settings);
  // Default: DataFolder::Resolve with no explicit folder, on first use.
  static const DataFolder& GetDataFolder();
  static void SetDataFolder(DataFolder folder);

  // Once per frame, from the frame loop: advances transfers and delivers platform callbacks.
  // Only services already created are polled.
  static void Poll();
  // Drops every installed service; the next getter creates the default again (tests).
  static void Reset();
};

}  // namespace platform
