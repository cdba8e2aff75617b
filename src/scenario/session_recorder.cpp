#include "scenario/session_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/log.h"
#include "engine/preferences.h"
#include "scenario/input_lines.h"

namespace scenario {
namespace {
// Why static: the crash handler may only touch these (a signal handler can reach no object).
std::atomic<int> recordingFd{-1};
std::atomic<int> framesPending{0};
// Why a cap: a long idle stretch still reaches the file every second, so a kill loses at most that.
constexpr int kMaxPendingFrames = 60;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(kCrashSignals)];

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Async-signal-safe: formats "frames N\n" by hand and writes it with one write().
void WritePendingFramesFromSignal() {
  int fd = recordingFd.load();
  int n = framesPending.exchange(0);
  if (fd < 0 || n <= 0) return;
  char buf[32] = "frames ";
  char digits[12];
  int len = 0;
  for (; n > 0 && len < 11; n /= 10) digits[len++] = static_cast<char>('0' + n % 10);
  size_t at = 7;
  while (len > 0) buf[at++] = digits[--len];
  buf[at++] = '\n';
  WriteAll(fd, buf, at);
}

void OnCrashSignal(int sig, siginfo_t* info, void*) {
  WritePendingFramesFromSignal();
  // Hand the signal on as it would have gone without us: a fault of the program repeats when
  // the handler returns and meets the earlier handler; a sent or raised one is raised again.
  const bool fault = info && info->si_code > 0 && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] != sig) continue;
    sigaction(sig, &previousActions[i], nullptr);
    if (!fault) raise(sig);
  }
}

void InstallCrashHandlers() {
  struct sigaction action {};
  action.sa_sigaction = OnCrashSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &action, &previousActions[i]);
}

void RemoveCrashHandlers() {
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &previousActions[i], nullptr);
}

std::string Joined(const std::vector<std::string>& words, const std::string& prefix) {
  std::string out;
  for (const auto& w : words) out += " " + prefix + w;
  return out;
}

// A preference value as pref-set reads it back: quoted when it would otherwise change on the
// way (spaces at the ends, quotes at both ends); line breaks as \n.
std::string PrefValue(const std::string& value) {
  std::string v;
  for (char c : value) v += c == '\n' ? std::string("\\n") : std::string(1, c);
  const bool quote = v.empty() || std::isspace(static_cast<unsigned char>(v.front())) ||
                     std::isspace(static_cast<unsigned char>(v.back())) || (v.front() == '"' && v.back() == '"');
  return quote ? "\"" + v + "\"" : v;
}
}  // namespace

bool SessionRecorder::WouldReplace(const std::string& path, const std::string& script) {
  if (path.empty() || script.empty() || script == "-") return false;
  std::error_code ec;  // Why: a recording that does not exist yet is no script, and is no error here
  return std::filesystem::equivalent(path, script, ec) && !ec;
}

SessionRecorder::~SessionRecorder() {
  if (fd < 0) return;
  RemoveCrashHandlers();
  recordingFd = -1;
  ::close(fd);
}

bool SessionRecorder::Open(const std::string& path, const Start& start, std::string& why) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  fixedStep = start.fixedStep;
  framesPending = 0;
  recordingFd = fd;
  InstallCrashHandlers();
  std::string given;
  if (!start.dataDir.empty()) given += " --data-dir " + start.dataDir;
  if (!start.contentDir.empty()) given += " --content " + start.contentDir;
  given += Joined(start.settings, "--set ");
  WriteLine("# dressup recording: a scenario script that plays this session again, frame by frame.");
  WriteLine(std::string("# Recorded ") + (start.window ? "in the window" : "headless") +
            (given.empty() ? " with no options" : " with" + given) +
            (start.script.empty() ? "" : ", driven by the script " + start.script) + ".");
  std::string replay = Joined(start.settings, "--set ");
  if (!start.contentDir.empty()) replay = " --content " + start.contentDir + replay;
  WriteLine("# Replay: dressup --headless --data-dir EMPTY_FOLDER" + replay + " --script THIS_FILE");
  WriteLine("# (the seed and the preferences the session started from are set below)");
  WriteLine("seed " + std::to_string(start.seed));
  for (const auto& [key, value] : engine::Preferences::All()) {
    if (const int* i = std::get_if<int>(&value)) WriteLine("pref-set " + key + " int " + std::to_string(*i));
    else WriteLine("pref-set " + key + " string " + PrefValue(std::get<std::string>(value)));
  }
  if (fd < 0) why = "cannot write the recording " + path;
  return fd >= 0;
}

void SessionRecorder::Command(const std::string& line, int framesItLetsPass) {
  actsThisFrame.push_back(line);
  framesCovered = std::max(framesCovered, framesItLetsPass);
}

void SessionRecorder::Frame(const std::vector<engine::InputEvent>& events, double seconds) {
  if (fd < 0) return;
  // Why input before the acting commands: their replay may wait (a scene load lets its frame
  // pass), and the input of this frame must be queued before that.
  if (!events.empty() || !actsThisFrame.empty()) FlushFrames();
  for (const auto& e : events) WriteLine(InputLine(e));
  WriteActs();
  if (framesCovered > 0) {
    // Why: the replayed command lets this frame pass by itself, at the fixed step.
    --framesCovered;
    return;
  }
  if (seconds == fixedStep) {
    if (++framesPending >= kMaxPendingFrames) FlushFrames();
    return;
  }
  FlushFrames();
  WriteLine("step " + ExactNumber(seconds));
}

void SessionRecorder::Finish(bool quit) {
  if (fd < 0) return;
  FlushFrames(quit ? 0 : 1);
  WriteActs();
  RemoveCrashHandlers();
  recordingFd = -1;
  ::close(fd);
  fd = -1;
}

void SessionRecorder::WriteActs() {
  for (const auto& line : actsThisFrame) WriteLine(line);
  actsThisFrame.clear();
}

void SessionRecorder::FlushFrames(int keep) {
  int n = framesPending.exchange(0) - keep;
  if (n > 0) WriteLine("frames " + std::to_string(n));
}

void SessionRecorder::WriteLine(const std::string& line) {
  if (fd < 0) return;
  std::string text = line + "\n";
  // Why one write per line: a kill between two writes leaves whole lines only.
  if (!WriteAll(fd, text.data(), text.size())) {
    engine::Log(std::string("recording: cannot write any more (") + std::strerror(errno) +
                "); the rest of the session is not recorded");
    RemoveCrashHandlers();
    recordingFd = -1;
    ::close(fd);
    fd = -1;
  }
}

}  // namespace scenario
