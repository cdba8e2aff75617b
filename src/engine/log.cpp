#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool Quiet() {
  static const bool quiet = std::getenv("DRESSUP_LOG_QUIET") != nullptr;
  return quiet;
}
}  // namespace

void Log(std::string_view line) {
  if (!Quiet()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  for (LogCapture* c : Captures()) c->lines.emplace_back(line);
}

void LogMisuse(std::string_view what) { Log("Engine misuse: " + std::string(what)); }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view part) const { return Count(part) > 0; }

int LogCapture::Count(std::string_view part) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace engine
