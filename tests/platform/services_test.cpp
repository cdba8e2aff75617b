/*
 * Exercises the process-wide registry through which code obtains its platform services. The tests
 * look at which implementations it hands out by default, replace them with recording ones, and
 * drive the replacements through a single Services::Poll. Because the registry is shared state, a
 * Reset surrounds each test.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include "platform/curl_http_client.h"
#include "platform/desktop_gallery_saver.h"
#include "platform/desktop_share_sheet.h"
#include "platform/desktop_url_opener.h"
#include "platform/recording_gallery_saver.h"
#include "platform/recording_permissions.h"
#include "platform/recording_share_sheet.h"
#include "platform/recording_url_opener.h"
#include "platform/runtime_platform.h"
#include "platform/scripted_http_client.h"
#include "platform_test_util.h"

using platform::Services;

namespace {

// Starts every test from a reset registry whose data folder lies in a temporary directory, so the
// desktop services write nothing to the user's real folders. TearDown resets again before dir is
// destroyed, because fixture members outlive TearDown.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    Services::SetDataFolder(platform::DataFolder::Resolve(dir / "data"));
  }
  void TearDown() override { Services::Reset(); }
  platformtest::TempDir dir;
};

TEST_F(ServicesTest, DefaultsAreTheDesktopServices) {
  EXPECT_NE(dynamic_cast<platform::DesktopUrlOpener*>(&Services::GetUrlOpener()), nullptr);
  EXPECT_NE(dynamic_cast<platform::CurlHttpClient*>(&Services::GetHttpClient()), nullptr);
  EXPECT_NE(dynamic_cast<platform::DesktopGallerySaver*>(&Services::GetGallerySaver()), nullptr);
  EXPECT_TRUE(Services::GetPermissions().HasPermission(platform::kReadExternalStorage));
  auto* share = dynamic_cast<platform::DesktopShareSheet*>(&Services::GetShareSheet());
  ASSERT_NE(share, nullptr);
  // The share folder is derived from the data folder set in SetUp, so SetDataFolder has to come
  // before the first use of the sheet.
  EXPECT_EQ(share->Folder(), dir / "data" / "shared");
  EXPECT_EQ(platform::ApplicationIdentifier(), "com.stylestudio.dressupbattle");
  EXPECT_EQ(platform::CurrentRuntimePlatform(), platform::RuntimePlatform::Other);
}

TEST_F(ServicesTest, StandInsAreSwappedInAndPolledWithTheFrame) {
  // Ownership passes to Services below. The raw pointers are kept only to script and identify the
  // objects, and must not be used once Reset has replaced them.
  auto* opener = new platform::RecordingUrlOpener;
  auto* sheet = new platform::RecordingShareSheet;
  auto* gallery = new platform::RecordingGallerySaver;
  auto* http = new platform::ScriptedHttpClient;
  auto* permissions = new platform::RecordingPermissions;
  Services::SetUrlOpener(std::unique_ptr<platform::UrlOpener>(opener));
  Services::SetShareSheet(std::unique_ptr<platform::ShareSheet>(sheet));
  Services::SetGallerySaver(std::unique_ptr<platform::GallerySaver>(gallery));
  Services::SetHttpClient(std::unique_ptr<platform::HttpClient>(http));
  Services::SetPermissions(std::unique_ptr<platform::Permissions>(permissions));
  platform::Settings settings;
  settings.Set("platform", "android");
  Services::SetSettings(settings);

  EXPECT_EQ(&Services::GetUrlOpener(), opener);
  EXPECT_EQ(platform::CurrentRuntimePlatform(), platform::RuntimePlatform::Android);
  // The default permissions grant this one, so a refusal here shows that the replacement is the
  // object being asked.
  EXPECT_FALSE(Services::GetPermissions().HasPermission(platform::kReadExternalStorage));

  http->SetBody("https://promo.example.net/settings.txt", "30");
  std::vector<std::string> events;
  Services::GetHttpClient().Get("https://promo.example.net/settings.txt",
                                [&](const platform::HttpResult& r) { events.push_back("http " + r.BodyText()); });
  Services::GetShareSheet().Share({}, [&](platform::ShareOutcome, const std::string&) { events.push_back("share"); });
  Services::GetGallerySaver().SaveImage("a.png", "Lumivelle", "My Art",
                                        [&](bool, const std::string&) { events.push_back("gallery"); });
  // None of the three calls may answer before it returns. One Services::Poll then delivers all the
  // answers, which saves the frame loop from polling each service itself.
  EXPECT_TRUE(events.empty());
  Services::Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"http 30", "share", "gallery"}));

  Services::Reset();
  EXPECT_NE(dynamic_cast<platform::DesktopUrlOpener*>(&Services::GetUrlOpener()), nullptr);
}

}  // namespace
