#include "engine/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/atomic_file.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/worker_threads.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kFormat = "dressup-prefs";
constexpr int kVersion = 1;
// A preference file is small; anything this large is not ours.
constexpr off_t kMaxFileBytes = 64 * 1024 * 1024;

struct Store {
  std::mutex mutex;
  std::map<std::string, Preferences::Value> values;
  fs::path dir;
  bool open = false;
  bool dirty = false;
  // True when values changed since the last snapshot was taken (SaveIfChanged). Unlike
  // `dirty`, a failed write does not set it again, so a folder that refuses writes is not
  // retried every frame.
  bool changed = false;
  // True when prefs.json on disk is a good state worth keeping as prefs.json.bak. After a
  // damaged prefs.json was met it stays false until a save replaced it, so the damaged file
  // never overwrites the good backup.
  bool fileGood = false;
  // While the background writer keeps its own copy of the values (`mirrored`), the changes
  // made since the last snapshot was handed over: a key's new value, or none once deleted.
  bool mirrored = false;
  std::map<std::string, std::optional<Preferences::Value>> delta;
};

Store& S() {
  static Store store;
  return store;
}

fs::path MainFile(const fs::path& dir) { return dir / "prefs.json"; }
fs::path BackupFile(const fs::path& dir) { return dir / "prefs.json.bak"; }

std::string ErrnoText(int err) { return std::strerror(err); }

enum class LoadStatus { Ok, Missing, Damaged };

struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  std::map<std::string, Preferences::Value> values;
  std::string reason;  // why the file is damaged
  // Keys whose values could not be used (left out of `values`), each with the reason.
  std::vector<std::pair<std::string, std::string>> dropped;
};

LoadResult Damaged(std::string reason) {
  LoadResult r;
  r.status = LoadStatus::Damaged;
  r.reason = std::move(reason);
  return r;
}

// Reads a whole regular file; nullopt with `reason` set when it cannot be read.
// Why O_NONBLOCK and O_NOFOLLOW: a named pipe in the file's place would block the open until
// something writes into it, and a link may point anywhere (a device, another user's file);
// neither is a file this store wrote, so both are refused before a byte is read.
std::optional<std::string> ReadWholeFile(const fs::path& path, bool& missing, std::string& reason) {
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    missing = errno == ENOENT;
    reason = errno == ELOOP ? "a symbolic link, not a file" : ErrnoText(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (st.st_size > kMaxFileBytes) {
    reason = "file too large";
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = ErrnoText(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (static_cast<off_t>(text.size()) > kMaxFileBytes) {
      reason = "file too large";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

// Why the value of an integer key cannot be used; empty when it can (then `out` holds it).
std::string IntProblem(const json& value, int& out) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return "out of range";
    out = static_cast<int>(u);
    return "";
  }
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "out of range";
    out = static_cast<int>(v);
    return "";
  }
  if (value.is_number_float()) return "not a whole number";
  return std::string("a ") + value.type_name() + ", not a number";
}

LoadResult LoadFile(const fs::path& path) {
  bool missing = false;
  std::string reason;
  std::optional<std::string> text = ReadWholeFile(path, missing, reason);
  if (!text) {
    if (missing) return LoadResult{};
    return Damaged(reason);
  }
  if (text->empty()) return Damaged("empty file");
  json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Damaged("not valid JSON");
  if (!doc.is_object()) return Damaged("not a preference file");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat)
    return Damaged("not a preference file");
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != kVersion)
    return Damaged("unsupported version");
  auto ints = doc.find("ints");
  auto strings = doc.find("strings");
  if (ints == doc.end() || !ints->is_object() || strings == doc.end() || !strings->is_object())
    return Damaged("missing value tables");

  // Why value by value: one unusable value (a number too large, a number written as text)
  // must not cost the player every other value; that key alone reads as absent.
  LoadResult r;
  r.status = LoadStatus::Ok;
  for (auto it = ints->begin(); it != ints->end(); ++it) {
    int v = 0;
    if (std::string problem = IntProblem(it.value(), v); !problem.empty()) r.dropped.emplace_back(it.key(), problem);
    else r.values.emplace(it.key(), v);
  }
  for (auto it = strings->begin(); it != strings->end(); ++it) {
    const auto same = r.values.find(it.key());
    if (same != r.values.end()) {
      // Why both go: one value per key; which of the two the game last wrote is unknown.
      r.values.erase(same);
      r.dropped.emplace_back(it.key(), "stored as a number and as a text");
    } else if (!it.value().is_string()) {
      r.dropped.emplace_back(it.key(), std::string("a ") + it.value().type_name() + ", not a text");
    } else {
      r.values.emplace(it.key(), it.value().get<std::string>());
    }
  }
  return r;
}

std::string Serialise(const std::map<std::string, Preferences::Value>& values) {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else strings[key] = std::get<std::string>(value);
  }
  json doc = {{"format", kFormat}, {"version", kVersion}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
  // Why replace: keys and values come from players and files; a byte sequence that is not
  // UTF-8 must not make the save throw. Such bytes are stored as U+FFFD.
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool IsRegularFile(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes the current prefs.json the backup without a moment in which prefs.json is missing:
// a hard link is renamed over the backup. Where hard links do not work the file is moved,
// and a kill before the new file lands leaves the backup for Open() to find.
void KeepBackup(const fs::path& dir) {
  const fs::path main = MainFile(dir);
  if (!IsRegularFile(main)) return;
  FileSystem& files = Files();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path linkTmp = TempFileFor(BackupFile(dir));
    if (files.Link(main, linkTmp)) {
      if (files.Rename(linkTmp, BackupFile(dir))) {
        // Why: when the backup already was another name of prefs.json, the rename changes
        // nothing and leaves the link's temporary name behind.
        if (IsRegularFile(linkTmp)) files.Remove(linkTmp);
      } else {
        files.Remove(linkTmp);
      }
      return;
    }
    if (errno != EEXIST) break;
  }
  files.Rename(main, BackupFile(dir));
}

// The last failure logged; the same failure again is not logged until a save succeeds.
struct FailureLog {
  std::mutex mutex;
  std::string last;

  void Failed(const std::string& line) {
    std::lock_guard lock(mutex);
    if (line == last) return;
    last = line;
    Log(line);
  }
  void Reset() {
    std::lock_guard lock(mutex);
    last.clear();
  }
};

FailureLog& Failures() {
  static FailureLog log;
  return log;
}

// Writes one snapshot to `dir` crash-safely. Runs on the caller's thread or the writer's.
bool WriteSnapshot(const fs::path& dir, const std::string& text, bool keepBackup) {
  const fs::path main = MainFile(dir);
  std::string error;
  if (!WriteFileAtomically(main, text, error, [&] {
        if (keepBackup) KeepBackup(dir);
      })) {
    Failures().Failed("Preferences: cannot save " + main.string() + ": " + error);
    return false;
  }
  Failures().Reset();
  return true;
}

using Delta = std::map<std::string, std::optional<Preferences::Value>>;

// The background writer: keeps its own copy of the values (the mirror), takes the changes of
// each snapshot, and turns the mirror into text and writes it on its own thread, so neither
// the text of a large store nor the disk ever holds up a frame. Only the newest snapshot
// waits: a newer one merges into the one not yet taken.
struct Writer {
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::thread thread;
  bool enabled = false;
  bool busy = false;
  bool stop = false;
  struct Job {
    fs::path dir;
    Delta delta;
    bool keepBackup;
  };
  std::optional<Job> pending;
  // The values as of the last job taken; touched by the worker while busy, else under `mutex`.
  std::map<std::string, Preferences::Value> mirror;

  void Run();
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }
};

Writer& W() {
  static Writer writer;
  return writer;
}

void Apply(std::map<std::string, Preferences::Value>& values, Delta& delta) {
  for (auto& [key, value] : delta) {
    if (value) values.insert_or_assign(key, std::move(*value));
    else values.erase(key);
  }
}

void Writer::Run() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stop || pending.has_value(); });
    if (!pending) {
      if (stop) return;
      continue;
    }
    Job job = std::move(*pending);
    pending.reset();
    busy = true;
    lock.unlock();
    Apply(mirror, job.delta);
    bool ok = WriteSnapshot(job.dir, Serialise(mirror), job.keepBackup);
    if (!ok) {
      Store& st = S();
      std::lock_guard storeLock(st.mutex);
      if (st.dir == job.dir) st.dirty = true;  // try again at the next save or the close
    }
    lock.lock();
    busy = false;
    idle.notify_all();
  }
}

void FlushWriter() {
  Writer& w = W();
  std::unique_lock lock(w.mutex);
  w.idle.wait(lock, [&] { return !w.pending && !w.busy; });
}

// Gives the writer its copy of the open store's values, or takes it back. Called once the
// writer is idle (FlushWriter), at start-up or when background writes are switched, so the
// one whole copy is never made on a frame. Caller holds the store's mutex.
void MirrorLocked(Store& s) {
  Writer& w = W();
  std::lock_guard lock(w.mutex);
  s.delta.clear();
  s.mirrored = s.open && w.enabled;
  if (s.mirrored) w.mirror = s.values;
  else w.mirror.clear();
}

// Caller holds the store's mutex.
void Changed(Store& s, const std::string& key, const Preferences::Value* value) {
  s.dirty = s.changed = true;
  if (!s.mirrored) return;
  if (value) s.delta.insert_or_assign(key, *value);
  else s.delta.insert_or_assign(key, std::nullopt);
}

// Caller holds the store's mutex.
void SaveLocked(Store& s, bool allowBackground = true) {
  if (!s.open) return;
  s.changed = false;
  const bool keepBackup = s.fileGood;
  Writer& w = W();
  bool background;
  {
    std::lock_guard lock(w.mutex);
    background = w.enabled && s.mirrored && allowBackground;
    if (background) {
      if (w.pending && w.pending->dir == s.dir) {
        // Why the waiting job's backup choice stays: it says what the disk holds before it.
        for (auto& [key, value] : s.delta) w.pending->delta.insert_or_assign(key, std::move(value));
      } else {
        w.pending = Writer::Job{s.dir, std::move(s.delta), keepBackup};
      }
      s.delta.clear();
      if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Run(); });
    }
  }
  if (background) {
    w.wake.notify_all();
    // Why optimistic: the snapshot is taken; a failed write marks the store dirty again.
    s.fileGood = true;
    s.dirty = false;
    return;
  }
  if (!WriteSnapshot(s.dir, Serialise(s.values), keepBackup)) return;
  s.fileGood = true;
  s.dirty = false;
}

// "20261225T145701Z": the moment in UTC, fit for a file name on any disk.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char text[32] = "unknown-time";
  if (::gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// "FILE is damaged (WHY); kept it as FILE.damaged-<UTC time>", after moving the unreadable
// file there (never replacing an earlier kept copy).
// Why: the file may still hold the player's progress (a newer build's file, a few bad
// bytes); left in place, the first save would overwrite it for good.
std::string Unreadable(const fs::path& file, const std::string& reason, const char* damaged = "damaged") {
  const std::string text = file.string() + " is " + damaged + " (" + reason + ")";
  fs::path kept;
  std::string error;
  if (MoveToFreeName(file, file.filename().string() + ".damaged-" + UtcStamp(), kept, error))
    return text + "; kept it as " + kept.string();
  return text + "; could not keep it aside (" + error + ")";
}

// One line per value left out (the first few; then how many more), and the file kept aside.
// Returns what the start-up line says about the file.
std::string KeepPartlyUnusable(const fs::path& file, const LoadResult& r) {
  constexpr size_t kLinesShown = 5;
  for (size_t k = 0; k < r.dropped.size() && k < kLinesShown; ++k)
    Log("Preferences: " + Quoted(r.dropped[k].first, 80) + " in " + file.string() + " cannot be used (" +
        r.dropped[k].second + "); it reads as absent");
  if (r.dropped.size() > kLinesShown)
    Log("Preferences: " + std::to_string(r.dropped.size() - kLinesShown) + " more values in " + file.string() +
        " cannot be used; they read as absent");
  return Unreadable(file,
                    std::to_string(r.dropped.size()) + " of " + std::to_string(r.dropped.size() + r.values.size()) +
                        " values unusable",
                    "partly unusable");
}

void CloseLocked(Store& s) {
  if (s.open && s.dirty) SaveLocked(s, false);
  s.values.clear();
  s.dir.clear();
  s.open = false;
  s.dirty = s.changed = false;
  s.fileGood = false;
  MirrorLocked(s);
}

// Open's reading: the values of prefs.json, else of the backup, with what to log about them.
void LoadLocked(Store& s, const fs::path& dataDir) {
  const fs::path main = MainFile(dataDir);
  const fs::path backup = BackupFile(dataDir);
  LoadResult primary = LoadFile(main);
  if (primary.status == LoadStatus::Ok) {
    if (primary.dropped.empty()) {
      s.values = std::move(primary.values);
      s.fileGood = true;
      return;
    }
    const std::string what = KeepPartlyUnusable(main, primary);
    s.values = std::move(primary.values);
    // Why at once: prefs.json was moved aside; the values that could be read go back now.
    s.dirty = s.changed = true;
    SaveLocked(s, false);
    Log("Preferences: " + what + "; loaded the other values");
    return;
  }
  LoadResult fallback = LoadFile(backup);
  std::string what = primary.status == LoadStatus::Missing ? main.string() + " is missing"
                                                           : Unreadable(main, primary.reason);
  if (fallback.status == LoadStatus::Ok) {
    const bool partly = !fallback.dropped.empty();
    const std::string kept = partly ? "; " + KeepPartlyUnusable(backup, fallback) : "";
    s.values = std::move(fallback.values);
    // Why dirty: prefs.json does not hold this state; the next frame's end repairs it.
    s.dirty = s.changed = true;
    if (partly) SaveLocked(s, false);
    Log("Preferences: " + what + "; restored the previous state from " + backup.string() + kept);
  } else if (primary.status == LoadStatus::Damaged) {
    const std::string backupText = fallback.status == LoadStatus::Missing
                                       ? "no backup"
                                       : Unreadable(backup, fallback.reason, "damaged too");
    Log("Preferences: " + what + "; " + backupText + "; starting empty");
  } else if (fallback.status == LoadStatus::Damaged) {
    Log("Preferences: " + what + " and " + Unreadable(backup, fallback.reason) + "; starting empty");
  }
  // Both missing: a fresh installation, nothing to report.
}

}  // namespace

void Preferences::Open(const fs::path& dataDir) {
  FlushWriter();
  Store& s = S();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
  Failures().Reset();
  s.dir = dataDir;
  s.open = true;

  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) Log("Preferences: cannot create " + dataDir.string() + ": " + ec.message());
  LoadLocked(s, dataDir);
  MirrorLocked(s);
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  auto [it, inserted] = s.values.try_emplace(key, value);
  if (inserted) {
    Changed(s, key, &it->second);
  } else if (const int* v = std::get_if<int>(&it->second); !v || *v != value) {
    it->second = value;
    Changed(s, key, &it->second);
  }
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  auto [it, inserted] = s.values.try_emplace(key, value);
  if (inserted) {
    Changed(s, key, &it->second);
  } else if (const std::string* v = std::get_if<std::string>(&it->second); !v || *v != value) {
    it->second = value;
    Changed(s, key, &it->second);
  }
}

bool Preferences::HasKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return s.values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (s.values.erase(key)) Changed(s, key, nullptr);
}

void Preferences::Save() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  SaveLocked(s);
}

void Preferences::SaveIfChanged() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (s.changed) SaveLocked(s);
}

void Preferences::Close() {
  FlushWriter();
  Store& s = S();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
}

void Preferences::SetBackgroundWrites(bool on) {
  FlushWriter();
  Store& s = S();
  std::lock_guard storeLock(s.mutex);
  {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    // Why: without worker threads a save writes at once; the file is small and, on the web,
    // the write goes to memory that the page copies to the browser's storage on its own.
    w.enabled = on && kWorkerThreads;
  }
  MirrorLocked(s);
}

void Preferences::Flush() { FlushWriter(); }

std::vector<std::pair<std::string, Preferences::Value>> Preferences::All() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return {s.values.begin(), s.values.end()};
}

bool Preferences::Dirty() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return s.dirty;
}

fs::path Preferences::FilePath() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return s.open ? MainFile(s.dir) : fs::path();
}

}  // namespace engine
