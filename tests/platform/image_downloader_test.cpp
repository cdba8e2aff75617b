/*
 * Checks that a download hands over bytes only if they look like a picture, and otherwise reports
 * failure with no bytes and one log line. ImageDownloader works through the HTTP client it is
 * given, so polling that client is what delivers its callbacks. One test uses curl with a local
 * server, the cancel test a scripted client.
 */
#include "platform/image_downloader.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/curl_http_client.h"
#include "platform/scripted_http_client.h"
#include "platform_test_util.h"
#include "support/local_http_server.h"

using platform::ImageDownloader;
using platformtest::PollUntil;

namespace {

// The length is given because the text holds zero bytes, where a plain literal would end: 8
// signature bytes, 4 of chunk length and 4 of chunk type make 16.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

TEST(ImageDownloaderTest, HandsPictureBytesOverAndRefusesEverythingElse) {
  support::LocalHttpServer server;
  server.Route("/games/com.example.one_2", kPng);
  server.Route("/page", "<html>not found</html>");
  server.Route("/empty", "");
  support::HttpResponse big;
  // Starts like a JPEG, so the signature can't be the reason for refusal; only the size, set just
  // past the limit, can.
  big.body = "\xFF\xD8\xFF";
  big.hugeBytes = ImageDownloader::kMaxImageBytes + 1;
  server.Route("/big", big);

  struct Case {
    const char* path;
    bool ok;
  };
  const Case cases[] = {
      {"/games/com.example.one_2", true}, {"/page", false}, {"/empty", false}, {"/missing", false}, {"/big", false}};
  platform::CurlHttpClient http;
  ImageDownloader images(http);
  for (const Case& c : cases) {
    engine::LogCapture log;
    std::optional<std::pair<bool, std::vector<unsigned char>>> got;
    images.Download(server.Url(c.path),
                    [&](bool ok, const std::vector<unsigned char>& bytes) { got.emplace(ok, bytes); });
    ASSERT_TRUE(PollUntil([&] { http.Poll(); }, [&] { return got.has_value(); })) << c.path;
    EXPECT_EQ(got->first, c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(std::string(got->second.begin(), got->second.end()), kPng);
      EXPECT_TRUE(log.Lines().empty());
    } else {
      EXPECT_TRUE(got->second.empty()) << c.path;
      EXPECT_EQ(log.Count(c.path), 1) << c.path;
    }
  }
}

TEST(ImageDownloaderTest, CancelledDownloadNeverCallsBack) {
  platform::ScriptedHttpClient http;
  // A valid picture, so without the cancel the callback would have something to deliver.
  http.SetBody("https://promo.example.net/games/a_1", kPng);
  ImageDownloader images(http);
  bool called = false;
  auto id = images.Download("https://promo.example.net/games/a_1", [&](bool, const auto&) { called = true; });
  images.Cancel(id);
  http.Poll();
  EXPECT_FALSE(called);
}

TEST(ImageDownloaderTest, RecognisesPictureSignatures) {
  auto bytes = [](std::string_view s) { return std::vector<unsigned char>(s.begin(), s.end()); };
  using namespace std::string_view_literals;
  EXPECT_TRUE(ImageDownloader::LooksLikeImage(bytes(kPng)));
  EXPECT_TRUE(ImageDownloader::LooksLikeImage(bytes("\xFF\xD8\xFF\xE0")));
  EXPECT_TRUE(ImageDownloader::LooksLikeImage(bytes("GIF89a")));
  // The sv suffix keeps the zero bytes that would otherwise end the string. RIFF alone is not
  // enough, as WAVE sound files start with it too; the type at offset 8 decides.
  EXPECT_TRUE(ImageDownloader::LooksLikeImage(bytes("RIFF\x10\0\0\0WEBPVP8 "sv)));
  EXPECT_FALSE(ImageDownloader::LooksLikeImage(bytes("RIFF\x10\0\0\0WAVE"sv)));
  EXPECT_FALSE(ImageDownloader::LooksLikeImage(bytes("\x89PN")));
  EXPECT_FALSE(ImageDownloader::LooksLikeImage({}));
}

}  // namespace
