#pragma once
// The HttpClient of the web build, on the browser's fetch (emscripten_fetch): GETs run in the
// browser, their results wait for Poll() on the frame loop. http and https only; the whole
// transfer's time is bounded (the browser has no separate connect timeout and follows its own
// redirects), and a body past the cap fails as soon as it is known to be larger.
#include <map>
#include <memory>

#include "platform/http_client.h"
#include "platform/http_deliveries.h"

struct emscripten_fetch_t;

namespace platform {

class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient() = default;
  // Aborts every transfer in flight; their callbacks are not called.
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  RequestId Get(const std::string& url, HttpCallback callback, const HttpOptions& options = {}) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::size_t InFlight() const override { return transfers.size() + finished.Size(); }

 private:
  struct Transfer {
    FetchHttpClient* owner = nullptr;
    RequestId id = 0;
    HttpCallback callback;
    std::size_t cap = 0;
    long timeoutMs = 0;
    double startedMs = 0;  // emscripten_get_now() when it began
    emscripten_fetch_t* fetch = nullptr;
  };
  static void OnDone(emscripten_fetch_t* fetch);
  static void OnProgress(emscripten_fetch_t* fetch);
  void Finish(Transfer& t, HttpResult result);

  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  HttpDeliveries finished;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace platform
