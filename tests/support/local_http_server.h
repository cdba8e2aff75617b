#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 with a port the system picks. Each path
// answers as its route says, including the faults a real server shows: a stall before the
// headers, a body cut short, chunked bodies, a huge streamed body, malformed headers.
// Every connection gets its own thread and closes after one answer. Stop() (or destruction)
// ends every connection promptly, stalled ones included.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;  // extra, e.g. {"Location", "/x"}
  int stallMs = 0;                                           // wait this long before sending anything
  int stallBodyMs = 0;                                       // wait this long after the headers, before the body
  bool cutShort = false;        // announce more bytes than the body has, send the body, close
  bool chunked = false;         // Transfer-Encoding: chunked (also for huge bodies)
  std::uint64_t hugeBytes = 0;  // stream this many filler bytes instead of body
  bool announceLength = true;   // send Content-Length (not with chunked)
  bool malformed = false;       // a status line and headers no HTTP client accepts
};

class LocalHttpServer {
 public:
  // Starts listening at once.
  LocalHttpServer();
  // Stops and joins every thread.
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Starts again after Stop() (on a new port). False when no socket could be opened.
  bool Start();
  // Closes the listener and every open connection; returns when all threads have ended.
  void Stop();
  bool Running() const { return listenFd >= 0; }

  // "http://127.0.0.1:<port>".
  std::string BaseUrl() const;
  // BaseUrl() + path.
  std::string Url(const std::string& path) const { return BaseUrl() + path; }
  // The answer for path (the request target without its query). Unrouted paths get 404.
  void Route(const std::string& path, HttpResponse response);
  // Convenience: 200 with this body.
  void Route(const std::string& path, const std::string& body);

  // Requests received for path (without query) so far.
  int RequestCount(const std::string& path) const;
  // Every request target received, in arrival order.
  std::vector<std::string> Targets() const;

 private:
  struct Shared;
  void AcceptLoop();

  int listenFd = -1;
  int port = 0;
  std::shared_ptr<Shared> shared;  // outlives restarts; connection threads hold it too
  std::thread acceptor;
};

}  // namespace support
