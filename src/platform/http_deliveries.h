#pragma once
// The finished requests of an HttpClient, waiting for its Poll(): kept in the order they
// finished and handed to their callbacks there. Results that a callback adds (a new request
// failing at once) wait for the next Poll, so one Poll delivers a bounded batch.
#include <deque>
#include <memory>
#include <string>

#include "platform/http_client.h"
#include "platform/url_query.h"

namespace platform {

class HttpDeliveries {
 public:
  void Add(RequestId id, HttpCallback callback, HttpResult result) {
    waiting.push_back({id, std::move(callback), std::move(result)});
  }
  // A request that failed before any answer: its result says only why.
  void Fail(RequestId id, HttpCallback callback, std::string error) {
    HttpResult r;
    r.error = std::move(error);
    Add(id, std::move(callback), std::move(r));
  }
  // True (and the request failed) when `url` is not an http or https address.
  bool FailUnlessHttp(RequestId id, const std::string& url, HttpCallback& callback) {
    const std::string scheme = UrlScheme(url);
    if (scheme == "http" || scheme == "https") return false;
    Fail(id, std::move(callback), "unsupported URL (http and https only)");
    return true;
  }
  void Drop(RequestId id) {
    std::erase_if(waiting, [id](const Waiting& w) { return w.id == id; });
  }
  std::size_t Size() const { return waiting.size(); }

  // Runs the callbacks of the results of requests started before `limit` (the client's next
  // id when its Poll began); stops when `alive` turns false (a callback destroyed the client).
  void Deliver(RequestId limit, const std::shared_ptr<bool>& alive) {
    std::shared_ptr<bool> stillAlive = alive;
    while (!waiting.empty() && waiting.front().id < limit) {
      Waiting w = std::move(waiting.front());
      waiting.pop_front();
      if (w.callback) w.callback(w.result);
      if (!*stillAlive) return;
    }
  }

 private:
  struct Waiting {
    RequestId id;
    HttpCallback callback;
    HttpResult result;
  };
  std::deque<Waiting> waiting;
};

}  // namespace platform
