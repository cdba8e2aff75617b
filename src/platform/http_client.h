#pragma once
// HTTP GET for the game: requests run in the background and their results are delivered by
// callbacks from inside Poll(), which the frame loop calls once per frame. Nothing blocks the
// frame. A status outside 200-299 is a failure that carries its status.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using RequestId = std::uint64_t;  // 0 is never a valid request

struct HttpOptions {
  long timeoutMs = 20000;  // whole transfer, headers included
  long connectTimeoutMs = 8000;
  std::size_t maxBodyBytes = 16u << 20;  // larger bodies fail (also bodies without a length)
  long maxRedirects = 5;
};

struct HttpResult {
  bool ok = false;                  // transfer complete and status 200-299
  long status = 0;                  // HTTP status; 0 when no answer arrived
  std::vector<unsigned char> body;  // the bytes received (also for failures)
  std::string error;                // empty when ok; else one line saying why

  std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResult&)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET; the callback runs from a later Poll(), never from inside Get(). Requests
  // the client cannot even start fail the same way (on the next Poll), so callers have one path.
  virtual RequestId Get(const std::string& url, HttpCallback callback, const HttpOptions& options = {}) = 0;
  // Drops a request; its callback is never called. Unknown or finished ids are ignored.
  virtual void Cancel(RequestId id) = 0;
  // Once per frame: advances transfers without waiting and runs the callbacks of finished
  // ones. Callbacks may start and cancel requests.
  virtual void Poll() = 0;
  // Requests started and not yet delivered or cancelled.
  virtual std::size_t InFlight() const = 0;
};

}  // namespace platform
