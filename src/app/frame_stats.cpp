#include "app/frame_stats.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/frame_clock.h"
#include "engine/log.h"

namespace app {
namespace {

double BootClockMs() {
  timespec t{};
  // Why the fallback: a browser has only the monotonic clock (from when the page opened).
  if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// When the kernel started this process, on the boot clock; `fallback` when /proc says nothing.
// Why: the start time counts from exec, so the dynamic loader's work before main is included
// (the kernel keeps it in clock ticks, usually 10 ms, rounded down).
double ProcessStartMs(double fallback) {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = all.rfind(')');  // the command name may hold spaces and parentheses
  if (close == std::string::npos) return fallback;
  std::istringstream rest(all.substr(close + 1));
  std::string field;
  // After the name come state (field 3) ... starttime (field 22).
  for (int i = 3; i <= 22 && rest >> field; ++i) {
    if (i != 22) continue;
    long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return fallback;
    return std::stod(field) * 1000.0 / static_cast<double>(ticks);
  }
  return fallback;
}

}  // namespace

FrameStats::FrameStats(std::string where) : path(std::move(where)) {
  double now = BootClockMs();
  processStartMs = ProcessStartMs(now);
  if (processStartMs > now) processStartMs = now;
  file = std::fopen(path.c_str(), "w");
  failed = !file || std::fputs("{\"frames\": [", file) < 0;
  if (failed) engine::Log("frame stats: cannot write " + path);
}

FrameStats::~FrameStats() {
  if (file) std::fclose(file);
}

double FrameStats::MsSinceProcessStart() const { return BootClockMs() - processStartMs; }

void FrameStats::BeginFrame() {
  engine::FrameClock::BeginFrame();
  frameStartMs = MsSinceProcessStart();
}

void FrameStats::EndFrame(const std::string& scene) {
  if (startupMs < 0) startupMs = MsSinceProcessStart() - engine::FrameClock::MsSincePresent();
  if (!file || failed) return;
  const std::string name = nlohmann::json(scene).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  failed = std::fprintf(file, "%s[%.6f, %s, %.4f]", rows++ ? ", " : "", frameStartMs / 1000.0, name.c_str(),
                        engine::FrameClock::WorkMs()) < 0;
}

bool FrameStats::Write() {
  if (!file) return false;
  const bool ok = !failed && std::fprintf(file, "], \"startupMs\": %.4f}\n", startupMs < 0 ? 0.0 : startupMs) > 0;
  failed = std::fclose(file) != 0 || !ok;
  file = nullptr;
  if (failed) engine::Log("frame stats: cannot write " + path);
  return !failed;
}

}  // namespace app
