/*
 * Runs a small HTTP server on the loopback address that gives prepared answers, including slow,
 * cut-off and malformed ones. Start opens the listening socket and a stop pipe, then starts the
 * accepting thread, which gives each client a thread of its own. That thread reads the request
 * target, records it, copies the matching route and sends the answer. Stop writes to the pipe,
 * which the waits also poll, and joins the threads before it closes the descriptors they use.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>

namespace support {

struct LocalHttpServer::Shared {
  // Guards routes, counts and targets. The pipe ends need no lock, as they are set before the
  // accepting thread starts and reset after it has been joined.
  mutable std::mutex mutex;
  std::map<std::string, HttpResponse> routes;
  std::map<std::string, int> counts;
  std::vector<std::string> targets;
  int stopRead = -1;  // readable once Stop() was called
  int stopWrite = -1;
};

namespace {

struct Connection {
  std::thread thread;
  // Set as the connection thread's last step, so the acceptor can join finished threads without
  // waiting on a busy one.
  std::shared_ptr<std::atomic<bool>> done;
};

// Waits until fd has `events` or the server stops; false on stop, timeout or error.
bool WaitFor(int fd, short events, int stopFd, int timeoutMs) {
  pollfd p[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    int r = ::poll(p, 2, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    // The stop is looked at first, so it wins even when fd is ready too.
    if (p[1].revents) return false;
    // A hang-up or error counts as ready, and the recv or send that follows then reports it.
    return (p[0].revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

// Sleeps ms unless the server stops first; false when it stopped.
bool Pause(int ms, int stopFd) {
  if (ms <= 0) return true;
  pollfd p{stopFd, POLLIN, 0};
  int r = 0;
  do r = ::poll(&p, 1, ms);
  while (r < 0 && errno == EINTR);
  // Only a full timeout gives 0, so a failed poll is treated like a stop.
  return r == 0;
}

bool SendAll(int fd, const char* data, size_t size, int stopFd) {
  size_t done = 0;
  while (done < size) {
    if (!WaitFor(fd, POLLOUT, stopFd, 10000)) return false;
    // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and could end
    // the whole test program.
    ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SendAll(int fd, const std::string& s, int stopFd) { return SendAll(fd, s.data(), s.size(), stopFd); }

// Writes the size in hexadecimal, the data and a line end: 7 bytes start with "7", 65536 bytes
// with "10000". Callers must not pass size 0, because an empty chunk ends the body.
bool SendChunk(int fd, const char* data, size_t size, int stopFd) {
  char head[32];
  int n = std::snprintf(head, sizeof head, "%zx\r\n", size);
  return SendAll(fd, head, static_cast<size_t>(n), stopFd) && SendAll(fd, data, size, stopFd) &&
         SendAll(fd, "\r\n", 2, stopFd);
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Reads the request head; the request target, or empty when none arrived.
std::string ReadTarget(int fd, int stopFd) {
  std::string head;
  char buf[4096];
  // Searches everything received so far, since the blank line that ends the head may be split
  // between two reads. The size limit stops a head that never ends.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    if (!WaitFor(fd, POLLIN, stopFd, 10000)) return {};
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    head.append(buf, static_cast<size_t>(n));
  }
  size_t sp1 = head.find(' ');
  if (sp1 == std::string::npos) return {};
  size_t sp2 = head.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) return {};
  // The target is what stands between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1".
  return head.substr(sp1 + 1, sp2 - sp1 - 1);
}

void Answer(int fd, const HttpResponse& r, int stopFd) {
  if (!Pause(r.stallMs, stopFd)) return;
  if (r.malformed) {
    SendAll(fd, std::string("HTTP/1.1 2OO Fine\r\nContent-Length: banana\r\n\x01\x02 no colon\r\n\r\nbody"), stopFd);
    return;
  }
  const bool huge = r.hugeBytes > 0;
  // A huge answer ignores the body and sends filler of the requested size.
  const std::uint64_t size = huge ? r.hugeBytes : r.body.size();
  std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  head += "Content-Type: " + r.contentType + "\r\nConnection: close\r\n";
  if (r.chunked) {
    head += "Transfer-Encoding: chunked\r\n";
  } else if (r.cutShort) {
    // Promises more than will be sent: a body of 10 bytes is announced as 120, so the client sees
    // the connection close too early.
    head += "Content-Length: " + std::to_string(size * 2 + 100) + "\r\n";
  } else if (r.announceLength) {
    head += "Content-Length: " + std::to_string(size) + "\r\n";
  }
  for (const auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
  head += "\r\n";
  if (!SendAll(fd, head, stopFd)) return;
  if (!Pause(r.stallBodyMs, stopFd)) return;

  if (huge) {
    static const std::string filler(64 * 1024, 'x');
    for (std::uint64_t sent = 0; sent < size;) {
      // The last piece is only what remains: 100000 bytes go out as 65536 and then 34464.
      size_t n = static_cast<size_t>(std::min<std::uint64_t>(filler.size(), size - sent));
      bool ok = r.chunked ? SendChunk(fd, filler.data(), n, stopFd) : SendAll(fd, filler.data(), n, stopFd);
      if (!ok) return;
      sent += n;
    }
  } else if (r.chunked) {
    // Small pieces, so the client meets several chunks.
    for (size_t at = 0; at < r.body.size(); at += 7)
      if (!SendChunk(fd, r.body.data() + at, std::min<size_t>(7, r.body.size() - at), stopFd)) return;
  } else {
    if (!SendAll(fd, r.body, stopFd)) return;
  }
  // Leaving out the final empty chunk is how a chunked answer is cut short.
  if (r.chunked && !r.cutShort) SendAll(fd, "0\r\n\r\n", 5, stopFd);
}

}  // namespace

LocalHttpServer::LocalHttpServer() : shared(std::make_shared<Shared>()) { Start(); }

LocalHttpServer::~LocalHttpServer() { Stop(); }

bool LocalHttpServer::Start() {
  // A second Start on a running server changes nothing and keeps the port.
  if (Running()) return true;
  Shared* s = shared.get();
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  s->stopRead = pipeFds[0];
  s->stopWrite = pipeFds[1];

  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below, so servers
  // running side by side do not collide.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  port = ntohs(addr.sin_port);
  listenFd = fd;
  // Started last, because the loop reads listenFd and the stop pipe without a lock.
  acceptor = std::thread([this] { AcceptLoop(); });
  return true;
}

void LocalHttpServer::AcceptLoop() {
  std::shared_ptr<Shared> s = shared;
  std::list<Connection> connections;
  // Joins finished connections, or with all set waits for each one.
  auto sweep = [&](bool all) {
    for (auto it = connections.begin(); it != connections.end();) {
      if (all || it->done->load()) {
        it->thread.join();
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  };
  for (;;) {
    if (!WaitFor(listenFd, POLLIN, s->stopRead, -1)) break;
    int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Clearing up at each new client keeps finished threads from piling up during a long test.
    sweep(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    connections.push_back({std::thread([s, client, done] {
                             std::string target = ReadTarget(client, s->stopRead);
                             if (!target.empty()) {
                               // Routes and counts go by the path without its query, so "/a?x=1"
                               // is found under "/a". Without a question mark, substr takes the
                               // whole target.
                               std::string path = target.substr(0, target.find('?'));
                               HttpResponse r;
                               {
                                 // The lock covers only the recording and the copy of the
                                 // response, so a stalled answer does not hold up other clients or
                                 // a call to Route.
                                 std::lock_guard lock(s->mutex);
                                 ++s->counts[path];
                                 s->targets.push_back(target);
                                 auto it = s->routes.find(path);
                                 if (it != s->routes.end()) {
                                   r = it->second;
                                 } else {
                                   r.status = 404;
                                   r.body = "not found";
                                 }
                               }
                               Answer(client, r, s->stopRead);
                             }
                             ::shutdown(client, SHUT_RDWR);
                             ::close(client);
                             done->store(true);
                           }),
                           done});
  }
  // Every connection is joined before the loop returns, so joining the acceptor in Stop covers
  // them as well.
  sweep(true);
}

void LocalHttpServer::Stop() {
  if (!Running()) return;
  char byte = 1;
  // Nobody reads this byte, so the pipe stays readable and wakes every waiting thread, not just
  // the first.
  [[maybe_unused]] ssize_t n = ::write(shared->stopWrite, &byte, 1);
  if (acceptor.joinable()) acceptor.join();
  ::close(listenFd);
  listenFd = -1;
  ::close(shared->stopRead);
  ::close(shared->stopWrite);
  shared->stopRead = shared->stopWrite = -1;
}

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

void LocalHttpServer::Route(const std::string& path, HttpResponse response) {
  std::lock_guard lock(shared->mutex);
  // Replaces an earlier answer for the path. Requests already being answered keep their own copy.
  shared->routes[path] = std::move(response);
}

void LocalHttpServer::Route(const std::string& path, const std::string& body) {
  HttpResponse r;
  r.body = body;
  Route(path, std::move(r));
}

int LocalHttpServer::RequestCount(const std::string& path) const {
  std::lock_guard lock(shared->mutex);
  auto it = shared->counts.find(path);
  // Requests answered with 404 are counted too, and a path not yet requested gives 0.
  return it == shared->counts.end() ? 0 : it->second;
}

std::vector<std::string> LocalHttpServer::Targets() const {
  std::lock_guard lock(shared->mutex);
  // Returns a copy made under the lock, with queries included, in the order the requests were
  // recorded.
  return shared->targets;
}

}  // namespace support
