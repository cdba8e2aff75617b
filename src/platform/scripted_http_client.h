#pragma once
// HttpClient stand-in for game tests: answers come from a table by URL and are delivered on
// the next Poll(), as the real client would. URLs without an answer fail like a 404, or stay
// pending forever when held.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace platform {

class ScriptedHttpClient : public HttpClient {
 public:
  // The answer for every later GET of url.
  void SetResponse(const std::string& url, HttpResult result);
  // Convenience: a successful answer with this body.
  void SetBody(const std::string& url, const std::string& body);
  // Requests to url never complete (a stalled server) until Release(url).
  void Hold(const std::string& url);
  // Lets held requests of url complete on the next Poll with its answer.
  void Release(const std::string& url);

  // Every URL requested so far, in order.
  const std::vector<std::string>& Requested() const { return requested; }
  // How often url was requested.
  int Count(const std::string& url) const;

  RequestId Get(const std::string& url, HttpCallback callback, const HttpOptions& options = {}) override;
  void Cancel(RequestId id) override;
  void Poll() override;
  std::size_t InFlight() const override { return pending.size(); }

 private:
  struct Pending {
    RequestId id;
    std::string url;
    HttpCallback callback;
  };
  HttpResult AnswerFor(const std::string& url) const;

  std::map<std::string, HttpResult> answers;
  std::map<std::string, bool> held;
  std::deque<Pending> pending;
  std::vector<std::string> requested;
  RequestId nextId = 1;
};

}  // namespace platform
