/*
 * Sends log lines to stderr and to every living LogCapture under one mutex, so threads do not
 * disturb each other's lines. LogOnce and LogMisuse end in Log; LogOnce first checks a set of
 * lines already said, which has its own lock. QuietStderr points the process's stderr at /dev/null
 * while Log keeps writing to the saved original.
 */
#include "engine/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

namespace engine {
namespace {
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
// Why read at each line: a test can turn the log's own output on for itself.
bool Quiet() { return std::getenv("DRESSUP_LOG_QUIET") != nullptr; }
int savedStderr = -1;  // the real stderr while a QuietStderr lives
}  // namespace

void Log(std::string_view line) {
  std::lock_guard lock(LogMutex());
  if (!Quiet()) {
    if (savedStderr >= 0) {
      std::string text(line);
      text += '\n';
      if (write(savedStderr, text.data(), text.size()) < 0) { /* nowhere left to say it */
      }
    } else {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  }
  // Captures get the line even when output is quiet.
  for (LogCapture* c : Captures()) c->lines.emplace_back(line);
}

std::string EscapeControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // A newline becomes \x0a. Where char is signed, UTF-8 bytes would be negative and count as
    // below 0x20, hence the unsigned cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

// The limit counts raw bytes before escaping: abcdef with limit 4 gives 'abcd...'.
std::string Quoted(std::string_view text, size_t limit) {
  return "'" + EscapeControlBytes(text.substr(0, limit)) + (text.size() > limit ? "...'" : "'");
}

namespace {
struct SaidOnce {
  std::mutex mutex;
  std::set<std::string, std::less<>> lines;
};
SaidOnce& Said() {
  static SaidOnce said;
  return said;
}
}  // namespace

void LogOnce(std::string_view line) {
  {
    // The inner scope frees this lock before Log takes its own, so the two are not held together.
    SaidOnce& said = Said();
    std::lock_guard lock(said.mutex);
    if (!said.lines.emplace(line).second) return;
  }
  Log(line);
}

void detail::ResetLogOnce() {
  SaidOnce& said = Said();
  std::lock_guard lock(said.mutex);
  said.lines.clear();
}

void LogMisuse(std::string_view what) { Log("Engine misuse: " + std::string(what)); }

QuietStderr::QuietStderr() {
  std::lock_guard lock(LogMutex());
  // Flushing first sends buffered text where it was meant to go, before descriptor 2 changes.
  std::fflush(stderr);
  savedStderr = dup(2);
  int null = open("/dev/null", O_WRONLY);
  if (savedStderr >= 0 && null >= 0) dup2(null, 2);
  if (null >= 0) close(null);
}

QuietStderr::~QuietStderr() {
  std::lock_guard lock(LogMutex());
  std::fflush(stderr);
  if (savedStderr >= 0) {
    dup2(savedStderr, 2);
    close(savedStderr);
  }
  savedStderr = -1;
}

LogCapture::LogCapture() {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

// Counts matching lines, so a line holding the part twice counts once.
int LogCapture::Count(std::string_view part) const {
  std::lock_guard lock(LogMutex());
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace engine
