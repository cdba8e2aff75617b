#pragma once
// Fetches a picture by URL and hands its bytes to a callback on the frame loop; the caller
// decodes them (engine::Renderer::AddImageFromMemory) into the image it shows.
#include <functional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace platform {

class ImageDownloader {
 public:
  // ok is false (and bytes empty) for a failed request, an empty body or a body that does not
  // start like a PNG, JPEG, GIF, BMP or WebP picture (an error page served with status 200).
  using Callback = std::function<void(bool ok, const std::vector<unsigned char>& bytes)>;

  // Pictures are small; a larger body is refused while it arrives.
  static constexpr std::size_t kMaxImageBytes = 8u << 20;

  explicit ImageDownloader(HttpClient& client) : http(client) {}
  // Starts the download; the callback runs from a later HttpClient::Poll().
  RequestId Download(const std::string& url, Callback callback);
  // Drops a download; its callback is not called.
  void Cancel(RequestId id) { http.Cancel(id); }

  // True when bytes begin with the signature of a picture format the renderer decodes.
  static bool LooksLikeImage(const std::vector<unsigned char>& bytes);

 private:
  HttpClient& http;
};

}  // namespace platform
