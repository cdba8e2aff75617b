/*
 * Plays a server from a table: Get queues a request under a rising id, and Poll matches it to an
 * answer by URL and runs its callback. The answer is looked up at delivery, so a response set
 * after Get still applies.
 */
#include "platform/scripted_http_client.h"

#include <algorithm>

namespace platform {

void ScriptedHttpClient::SetResponse(const std::string& url, HttpResult result) { answers[url] = std::move(result); }

void ScriptedHttpClient::SetBody(const std::string& url, const std::string& body) {
  HttpResult r;
  r.ok = true;
  r.status = 200;
  r.body.assign(body.begin(), body.end());
  SetResponse(url, std::move(r));
}

void ScriptedHttpClient::Hold(const std::string& url) { held[url] = true; }
void ScriptedHttpClient::Release(const std::string& url) { held.erase(url); }

int ScriptedHttpClient::Count(const std::string& url) const {
  return static_cast<int>(std::count(requested.begin(), requested.end(), url));
}

RequestId ScriptedHttpClient::Get(const std::string& url, HttpCallback callback, const HttpOptions&) {
  const RequestId id = nextId++;
  requested.push_back(url);
  pending.push_back({id, url, std::move(callback)});
  return id;
}

void ScriptedHttpClient::Cancel(RequestId id) {
  std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
}

HttpResult ScriptedHttpClient::AnswerFor(const std::string& url) const {
  auto it = answers.find(url);
  if (it != answers.end()) return it->second;
  HttpResult r;
  r.status = 404;
  r.error = "HTTP status 404";
  return r;
}

void ScriptedHttpClient::Poll() {
  // Same delivery rule as the real client: requests made by callbacks wait for the next Poll.
  const RequestId limit = nextId;
  for (size_t i = 0; i < pending.size();) {
    if (pending[i].id >= limit || held.count(pending[i].url)) {
      ++i;
      continue;
    }
    // Taken off the queue before its callback runs, so InFlight no longer counts it and cancelling
    // its own id does nothing.
    Pending p = std::move(pending[i]);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (p.callback) p.callback(AnswerFor(p.url));
    // A callback may have cancelled entries before i; restart the scan from the front.
    i = 0;
  }
}

}  // namespace platform
