#pragma once
// The HttpClient on libcurl's multi interface: all transfers share one multi handle that
// Poll() advances without blocking. http and https only, certificates checked, redirects
// bounded, body size capped while it arrives. libcurl is opened with the first request; without
// it every request fails at once (one log line).
#include <deque>
#include <map>
#include <memory>

#include "platform/http_client.h"
#include "platform/http_deliveries.h"

namespace platform {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  // Aborts every transfer in flight; their callbacks are not called.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId Get(const std::string& url, HttpCallback callback, const HttpOptions& options = {}) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::size_t InFlight() const override;

 private:
  struct Transfer;
  void CollectFinished();

  void* multi = nullptr;  // CURLM*
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  HttpDeliveries finished;  // awaiting delivery from Poll()
  // Why: a callback may destroy the client; the dispatch loop checks this before going on.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace platform
