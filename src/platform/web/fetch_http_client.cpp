#include "platform/web/fetch_http_client.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace platform {
namespace {
std::string TooLarge(std::size_t cap) { return "body larger than " + std::to_string(cap) + " bytes"; }
// Why measured here: the browser ends a stalled request at its timeout with the same empty
// answer as a refused connection.
std::string NoAnswer(long timeoutMs, double elapsedMs, const char* statusText) {
  if (timeoutMs > 0 && elapsedMs >= static_cast<double>(timeoutMs))
    return "timed out after " + std::to_string(timeoutMs) + " ms";
  return statusText[0] ? statusText : "no answer";
}
}  // namespace

FetchHttpClient::~FetchHttpClient() {
  *alive = false;
  for (auto& [id, t] : transfers) emscripten_fetch_close(t->fetch);
}

RequestId FetchHttpClient::Get(const std::string& url, HttpCallback callback, const HttpOptions& options) {
  const RequestId id = nextId++;
  if (finished.FailUnlessHttp(id, url, callback)) return id;
  auto t = std::make_unique<Transfer>();
  t->owner = this;
  t->id = id;
  t->callback = std::move(callback);
  t->cap = options.maxBodyBytes;
  t->timeoutMs = options.timeoutMs;
  t->startedMs = emscripten_get_now();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = options.timeoutMs > 0 ? static_cast<unsigned long>(options.timeoutMs) : 0;
  attr.userData = t.get();
  attr.onsuccess = &FetchHttpClient::OnDone;
  attr.onerror = &FetchHttpClient::OnDone;
  attr.onprogress = &FetchHttpClient::OnProgress;
  Transfer* raw = t.get();
  transfers.emplace(id, std::move(t));
  // Why after the transfer is kept: a browser may answer a bad address before this returns.
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  auto it = transfers.find(id);
  if (it != transfers.end() && it->second.get() == raw) raw->fetch = fetch;
  if (!fetch && it != transfers.end()) {
    finished.Fail(id, std::move(raw->callback), "cannot start a transfer");
    transfers.erase(it);
  }
  return id;
}

void FetchHttpClient::OnProgress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t) return;    // cancelled: closed already
  t->fetch = fetch;  // Why: the browser may call back before emscripten_fetch has returned it
  const unsigned long long known = fetch->totalBytes > 0 ? fetch->totalBytes : fetch->dataOffset + fetch->numBytes;
  if (known <= t->cap) return;
  HttpResult r;
  r.status = fetch->status;
  r.error = TooLarge(t->cap);
  t->owner->Finish(*t, std::move(r));
}

void FetchHttpClient::OnDone(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (!t) return;    // cancelled: closed already
  t->fetch = fetch;  // Why: the browser may call back before emscripten_fetch has returned it
  HttpResult r;
  r.status = fetch->status;
  if (fetch->numBytes > t->cap) {
    r.error = TooLarge(t->cap);
  } else {
    r.body.assign(fetch->data, fetch->data + fetch->numBytes);
    if (r.status == 0) r.error = NoAnswer(t->timeoutMs, emscripten_get_now() - t->startedMs, fetch->statusText);
    else if (r.status < 200 || r.status > 299) r.error = "HTTP status " + std::to_string(r.status);
  }
  r.ok = r.error.empty();
  t->owner->Finish(*t, std::move(r));
}

// Moves a transfer's result to the queue Poll delivers from and lets the browser's request go.
void FetchHttpClient::Finish(Transfer& t, HttpResult result) {
  emscripten_fetch_t* fetch = t.fetch;
  t.fetch = nullptr;
  fetch->userData = nullptr;
  finished.Add(t.id, std::move(t.callback), std::move(result));
  transfers.erase(t.id);
  emscripten_fetch_close(fetch);
}

void FetchHttpClient::Cancel(RequestId id) {
  auto it = transfers.find(id);
  if (it != transfers.end()) {
    if (it->second->fetch) {
      it->second->fetch->userData = nullptr;
      emscripten_fetch_close(it->second->fetch);
    }
    transfers.erase(it);
    return;
  }
  finished.Drop(id);
}

void FetchHttpClient::Poll() { finished.Deliver(nextId, alive); }

}  // namespace platform
