/*
 * Runs HTTP downloads on libcurl, which is looked up at run time, and reports each result from the
 * caller's own Poll. Get builds a Transfer and adds its easy handle to the shared multi handle;
 * Poll drives the handles, and CollectFinished turns ended ones into results queued in finished.
 * Requests that cannot start go into that same queue, so both kinds of outcome reach their
 * callbacks through Deliver. The easy handles keep raw pointers into their Transfer, so a handle
 * is cleaned up before its Transfer is destroyed.
 */
#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <limits>

#include "engine/shared_library.h"

namespace platform {

struct CurlHttpClient::Transfer {
  CURL* easy = nullptr;
  RequestId id = 0;
  HttpCallback callback;
  std::vector<unsigned char> body;
  std::size_t cap = 0;
  bool capped = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // Why the cap is checked here too: a chunked or length-less body announces no size, so
  // CURLOPT_MAXFILESIZE cannot stop it; returning short aborts the transfer.
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly cap bytes passes. With a cap of 1000 and 900 bytes held, a chunk of 200
    // makes 1100, so 0 is returned, libcurl ends the transfer with a write error, and capped lets
    // CollectFinished name the real cause.
    if (t->body.size() + n > t->cap) {
      t->capped = true;
      return 0;
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
  }
};

namespace {

// The libcurl functions the client calls, found when the first request is made.
// clang-format off
#define DRESSUP_CURL_FUNCTIONS(X)                                                               \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(easy_strerror)   \
  X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)  \
  X(multi_cleanup)
// clang-format on
struct CurlFunctions {
// Each listed name becomes a pointer typed from curl's own header: easy_init gets the type of
// curl_easy_init.
#define X(name) decltype(&::curl_##name) name = nullptr;
  DRESSUP_CURL_FUNCTIONS(X)
#undef X
};

// libcurl, opened and set up on first use; null (logged once) when it cannot be loaded.
const CurlFunctions* Curl() {
  // The static runs its initializer once, so a failed load or setup stays null for the rest of the
  // process and is not tried again.
  static const CurlFunctions* ready = [] {
    const CurlFunctions* curl = engine::LoadFunctions<CurlFunctions>("libcurl.so.4", "downloads",
                                                                     [](engine::SharedLibrary& lib, CurlFunctions& f) {
#define X(name) lib.Find(f.name, "curl_" #name);
                                                                       DRESSUP_CURL_FUNCTIONS(X)
#undef X
                                                                     });
    return curl && curl->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? curl : nullptr;
  }();
  return ready;
}

std::string TooLarge(std::size_t cap) { return "body larger than " + std::to_string(cap) + " bytes"; }

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
  *alive = false;
  auto* m = static_cast<CURLM*>(multi);
  if (!m) return;  // no transfer was ever started
  // Not null here: multi is only ever set through the functions Curl() returned.
  const CurlFunctions* curl = Curl();
  for (auto& [id, t] : transfers) {
    curl->multi_remove_handle(m, t->easy);
    curl->easy_cleanup(t->easy);
  }
  transfers.clear();
  curl->multi_cleanup(m);
}

RequestId CurlHttpClient::Get(const std::string& url, HttpCallback callback, const HttpOptions& options) {
  const RequestId id = nextId++;
  // Checked before Curl(), so a refused address does not cause libcurl to be loaded.
  if (finished.FailUnlessHttp(id, url, callback)) return id;
  const CurlFunctions* curl = Curl();
  if (curl && !multi) multi = curl->multi_init();
  auto* m = static_cast<CURLM*>(multi);
  CURL* easy = m ? curl->easy_init() : nullptr;
  if (!easy) {
    finished.Fail(id, std::move(callback), "cannot start a transfer");
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->id = id;
  t->callback = std::move(callback);
  t->cap = options.maxBodyBytes;

  auto set = curl->easy_setopt;
  set(easy, CURLOPT_URL, url.c_str());
  set(easy, CURLOPT_NOSIGNAL, 1L);
  set(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  set(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  set(easy, CURLOPT_FOLLOWLOCATION, 1L);
  set(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A cap that does not fit curl_off_t would turn negative in the cast, so the option is left
  // unset and Write alone enforces the limit.
  if (options.maxBodyBytes < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
    set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  set(easy, CURLOPT_USERAGENT, "dressup/1.0");
  set(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  set(easy, CURLOPT_WRITEDATA, t.get());
  set(easy, CURLOPT_ERRORBUFFER, t->errorText);
  set(easy, CURLOPT_PRIVATE, t.get());

  // On failure the easy handle goes first, while the Transfer it points into still exists; t then
  // frees itself on return.
  if (curl->multi_add_handle(m, easy) != CURLM_OK) {
    curl->easy_cleanup(easy);
    finished.Fail(id, std::move(t->callback), "cannot start a transfer");
    return id;
  }
  transfers.emplace(id, std::move(t));
  return id;
}

// An id is either in transfers or, once its transfer has ended, in finished, so the second place
// is tried only when the first has no match. Removing the handle from the multi handle must come
// before its cleanup.
void CurlHttpClient::Cancel(RequestId id) {
  auto it = transfers.find(id);
  if (it != transfers.end()) {
    Curl()->multi_remove_handle(static_cast<CURLM*>(multi), it->second->easy);
    Curl()->easy_cleanup(it->second->easy);
    transfers.erase(it);
    return;
  }
  finished.Drop(id);
}

std::size_t CurlHttpClient::InFlight() const { return transfers.size() + finished.Size(); }

void CurlHttpClient::CollectFinished() {
  auto* m = static_cast<CURLM*>(multi);
  const CurlFunctions* curl = Curl();
  int left = 0;
  while (CURLMsg* msg = curl->multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    // CURLOPT_PRIVATE gave the handle its Transfer pointer in Get; the id read through it finds
    // the owning map entry.
    curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
    auto it = raw ? transfers.find(raw->id) : transfers.end();
    if (it == transfers.end()) continue;
    Transfer& t = *it->second;
    // Copied now because msg is no longer valid once the handle is removed from the multi handle
    // below.
    const CURLcode code = msg->data.result;
    HttpResult r;
    curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
      // The capped flag is tested because an abort from Write arrives as a general write error,
      // while a size announced in advance gives CURLE_FILESIZE_EXCEEDED.
      if (t.capped || code == CURLE_FILESIZE_EXCEEDED) r.error = TooLarge(t.cap);
      else r.error = t.errorText[0] ? t.errorText : curl->easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
      r.error = "HTTP status " + std::to_string(r.status);
    }
    r.ok = r.error.empty();
    // Moved on failure too, so a result with an error can still carry the bytes that arrived, such
    // as the page sent with a 404.
    r.body = std::move(t.body);
    curl->multi_remove_handle(m, t.easy);
    curl->easy_cleanup(t.easy);
    finished.Add(t.id, std::move(t.callback), std::move(r));
    transfers.erase(it);
  }
}

void CurlHttpClient::Poll() {
  if (multi && !transfers.empty()) {
    int running = 0;
    Curl()->multi_perform(static_cast<CURLM*>(multi), &running);
    CollectFinished();
  }
  // Called even when no transfer is running, since Get may have queued a failure without starting
  // one.
  finished.Deliver(nextId, alive);
}

}  // namespace platform
