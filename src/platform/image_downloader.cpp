/*
 * Adds a size limit and a signature check to an HTTP GET, so the callback gets bytes only when the
 * request succeeded and the body starts like a picture. Failures are logged and pass on an empty
 * vector.
 */
#include "platform/image_downloader.h"

#include <cstring>

#include "engine/log.h"

namespace platform {
namespace {

bool StartsWith(const std::vector<unsigned char>& b, const char* sig, size_t n, size_t at = 0) {
  // The size test comes first so memcmp stays inside the body; "WEBP" at offset 8 needs 12 bytes.
  return b.size() >= at + n && std::memcmp(b.data() + at, sig, n) == 0;
}

}  // namespace

bool ImageDownloader::LooksLikeImage(const std::vector<unsigned char>& b) {
  return StartsWith(b, "\x89PNG\r\n\x1a\n", 8) || StartsWith(b, "\xFF\xD8\xFF", 3) || StartsWith(b, "GIF8", 4) ||
         StartsWith(b, "BM", 2) || (StartsWith(b, "RIFF", 4) && StartsWith(b, "WEBP", 4, 8));
}

RequestId ImageDownloader::Download(const std::string& url, Callback callback) {
  HttpOptions options;
  options.maxBodyBytes = kMaxImageBytes;
  // The callback holds its own url and no pointer to this downloader.
  return http.Get(
      url,
      [url, callback = std::move(callback)](const HttpResult& r) {
        static const std::vector<unsigned char> kNone;
        if (!r.ok) {
          engine::Log("Image download failed: " + url + ": " + r.error);
          if (callback) callback(false, kNone);
          return;
        }
        if (!LooksLikeImage(r.body)) {
          engine::Log("Image download failed: " + url + ": not a picture");
          if (callback) callback(false, kNone);
          return;
        }
        if (callback) callback(true, r.body);
      },
      options);
}

}  // namespace platform
