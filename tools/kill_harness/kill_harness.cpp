// kill_harness: plays matches headless in one data folder (coins paid, photos captured, saved
// and deleted, the game sent to the background so it saves) and kills the game with SIGKILL
// at a random moment, N times. After each kill the game is started again and the harness
// checks what it finds: the preferences open without damage, every value is the last one the
// game held a second before the kill or a newer one (the change in flight), the photos it
// numbered and the copies in the picture album are whole pictures, and no half-written file
// is left.
//
//   kill_harness --game PATH/dressup [--cycles N] [--seed S] [--data-dir DIR] [--max-delay SECONDS]
//
// Exit code 0 when every cycle passed, 1 when one failed (the first failure is printed), 2 for
// bad arguments.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/screenshots/screenshot_files.h"
#include "game_process.h"

namespace killharness {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Values that only grow in the workload below; each is checked after every kill.
const char* const kWatched[] = {"TotalCash", "ScreenshotIndex"};
constexpr double kDurableAfter = 1.0;  // seconds: a change older than this must survive a kill

struct Options {
  std::string game;
  int cycles = 20;
  unsigned seed = 1;
  std::string dataDir;
  double maxDelay = 4;
};

// One round of play: a match to its result (coins paid), a photo captured and then saved or
// deleted, now and then the game sent to the background and back (an explicit save), and now
// and then an idle spell. Each `dump` prints the state the harness compares with, after every
// step that changes a watched value.
std::string Round(int n) {
  return std::string("load City\nwait-scene City 5\nframes 2\ntap CompleteGame\n") +
         "wait-active Canvas/completePanel/completeButtonsContainer 60\nframes 2\ndump\n" +
         // Why a dump once the capture shows: a photo left under the counter's number by a
         // kill before its save makes the capture take the next free number, a value the game
         // then holds and saves for a second before the save moves the counter on again.
         "tap CaptureScreenshot\nwait-active Canvas/capturedImageHolder 3\ndump\n" +
         (n % 3 == 2 ? "tap DeleteScreenshot\n" : "tap SaveScreenshot\n") + "frames 2\ndump\n" +
         (n % 5 == 4 ? "pause\nframes 1\nresume\n" : "") +
         // Why: an idle spell of seconds of real time after a change, with no explicit
         // save, is when only the save at the end of the changing frame keeps the change.
         (n % 4 == 1 ? "wait 1500\n" : "");
}

std::string Workload() {
  std::string script =
      "ads * * fill off\npref-set FirstTime int 1\npref-set TipPanel int 1\n"
      "pref-set PlayerName string Mia\n";
  for (int n = 0; n < 200; ++n) script += Round(n);
  return script;
}

struct Seen {
  std::map<std::string, int> values;
  Clock::time_point at;
};

// The preferences of every dump the game printed, with the time it arrived.
std::vector<Seen> DumpsIn(const std::vector<OutputLine>& lines) {
  std::vector<Seen> out;
  std::string text;
  bool inside = false;
  for (const OutputLine& l : lines) {
    if (l.text == "{") {
      inside = true;
      text.clear();
    }
    if (inside) text += l.text + "\n";
    if (!inside || l.text != "}") continue;
    inside = false;
    const json d = json::parse(text, nullptr, false);
    if (d.is_discarded() || !d.contains("prefs")) continue;
    Seen s{{}, l.at};
    for (const char* key : kWatched)
      if (d["prefs"].contains(key) && d["prefs"][key].is_number_integer()) s.values[key] = d["prefs"][key].get<int>();
    out.push_back(s);
  }
  return out;
}

std::string Text(const std::vector<OutputLine>& lines) {
  std::string out;
  for (const OutputLine& l : lines) out += l.text + "\n";
  return out;
}

class Harness {
 public:
  explicit Harness(Options o) : options(std::move(o)), rng(options.seed) {}

  int Run() {
    if (!PrepareFolder()) return 1;
    if (!Restart(baseline)) return Fail("the first start failed");
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
      if (!Cycle(cycle)) return 1;
    }
    std::printf("kill harness: %d cycles, %d kills during play, %d values and %d photos checked, no failure\n",
                options.cycles, kills, checkedValues, checkedPhotos);
    return 0;
  }

 private:
  bool PrepareFolder() {
    char pattern[] = "/tmp/kill_harness_XXXXXX";
    if (!mkdtemp(pattern)) return Fail("cannot make a work folder") == 0;
    work = pattern;
    if (options.dataDir.empty()) options.dataDir = work + "/data";
    std::error_code ec;
    fs::create_directories(options.dataDir, ec);
    scriptPath = work + "/workload.txt";
    checkPath = work + "/check.txt";
    FILE* f = std::fopen(scriptPath.c_str(), "w");
    FILE* g = std::fopen(checkPath.c_str(), "w");
    if (!f || !g) return Fail("cannot write the scripts") == 0;
    const std::string workload = Workload();
    std::fwrite(workload.data(), 1, workload.size(), f);
    std::fputs("frames 1\n", g);
    std::fclose(f);
    std::fclose(g);
    return true;
  }

  std::vector<std::string> Args(const std::string& script, const std::string& dump = "") {
    std::vector<std::string> a = {options.game, "--headless",    "--seed",   std::to_string(rng() % 100000),
                                  "--data-dir", options.dataDir, "--script", script};
    if (!dump.empty()) a.insert(a.end(), {"--dump-on-exit", dump});
    return a;
  }

  // One kill at a random moment of play, then the checks.
  bool Cycle(int cycle) {
    const double delay = std::uniform_real_distribution<double>(0.05, options.maxDelay)(rng);
    GameProcess play(Args(scriptPath));
    if (!play.Started()) return Fail("cannot start " + options.game) == 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point killAt = start +
                                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delay));
    play.ReadUntil(killAt);
    const Clock::time_point killed = Clock::now();
    kills += play.Kill() ? 1 : 0;
    for (const OutputLine& l : play.Lines())
      if (l.text.rfind("Preferences:", 0) == 0 || l.text.rfind("dressup:", 0) == 0)
        return Fail("cycle " + std::to_string(cycle) + ": the game said: " + l.text) == 0;
    std::map<std::string, int> now;
    if (!Restart(now)) return Fail("cycle " + std::to_string(cycle) + ": the restart failed") == 0;
    const std::vector<Seen> dumps = DumpsIn(play.Lines());
    for (const char* key : kWatched)
      if (!CheckValue(cycle, key, now, dumps, start, killed)) return false;
    baseline = now;
    return CheckPhotos(cycle, now["ScreenshotIndex"]);
  }

  // A value after the kill is the one held a second before it, or one the game reached later.
  bool CheckValue(int cycle, const char* key, std::map<std::string, int>& now, const std::vector<Seen>& dumps,
                  Clock::time_point start, Clock::time_point killed) {
    ++checkedValues;
    int durable = baseline[key];
    std::vector<int> held = {durable};
    for (const Seen& s : dumps) {
      auto it = s.values.find(key);
      if (it == s.values.end()) continue;
      held.push_back(it->second);
      if (std::chrono::duration<double>(killed - s.at).count() >= kDurableAfter) durable = it->second;
    }
    const int value = now[key];
    const bool known = std::find(held.begin(), held.end(), value) != held.end() || value > held.back();
    if (value >= durable && known) return true;
    std::string history;
    for (const Seen& s : dumps)
      if (auto it = s.values.find(key); it != s.values.end())
        history += " " + std::to_string(it->second) + "@" +
                   std::to_string(std::chrono::duration<double>(killed - s.at).count()).substr(0, 5) + "s";
    return Fail("cycle " + std::to_string(cycle) + ": " + key + " is " + std::to_string(value) + " after a kill " +
                std::to_string(std::chrono::duration<double>(killed - start).count()) + " s into play; it was " +
                std::to_string(durable) + " a second before (values seen, time before the kill:" + history + ")") == 0;
  }

  // Every photo at the top of the folder is whole and no temporary file is left over.
  bool CheckPhotos(int cycle, int index) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options.dataDir, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 5 && name[0] == '.' && name.ends_with(".part"))
        return Fail("cycle " + std::to_string(cycle) + ": " + name + " was left after the restart") == 0;
      if (!name.ends_with(".png")) continue;
      std::string why;
      ++checkedPhotos;
      if (!game::ScreenshotFiles::CheckPng(entry.path(), nullptr, &why))
        return Fail("cycle " + std::to_string(cycle) + ": " + name + " is damaged: " + why) == 0;
    }
    // Copies saved into the picture album are whole too; checked once, then removed (the
    // album would otherwise grow by one picture per save).
    const fs::path album = fs::path(options.dataDir) / "Pictures";
    for (auto it = fs::recursive_directory_iterator(album, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string why;
      ++checkedPhotos;
      if (!game::ScreenshotFiles::CheckPng(it->path(), nullptr, &why))
        return Fail("cycle " + std::to_string(cycle) + ": album copy " + it->path().filename().string() +
                    " is damaged: " + why) == 0;
    }
    fs::remove_all(album, ec);
    // Every photo numbered below the counter was saved, and the game never deletes those.
    for (int n = firstKept; n < index; ++n) {
      const fs::path saved = fs::path(options.dataDir) / game::ScreenshotFiles::FileName(n);
      if (!fs::exists(saved, ec))
        return Fail("cycle " + std::to_string(cycle) + ": saved photo " + saved.filename().string() + " is missing") ==
               0;
      // Why: photos checked twice already are removed, which keeps the folder small.
      if (n < index - 3) fs::remove(saved, ec);
    }
    firstKept = std::max(firstKept, index - 3);
    return true;
  }

  // Starts the game once more, lets a frame pass and reads the values it opened with.
  bool Restart(std::map<std::string, int>& values) {
    const std::string dump = work + "/check.json";
    std::error_code ec;
    fs::remove(dump, ec);
    GameProcess check(Args(checkPath, dump));
    if (!check.Started() || check.Wait() != 0) return Fail("the check run failed:\n" + Text(check.Lines())) == 0;
    for (const OutputLine& l : check.Lines())
      if (l.text.rfind("Preferences:", 0) == 0) return Fail("the preferences were damaged: " + l.text) == 0;
    FILE* f = std::fopen(dump.c_str(), "r");
    if (!f) return Fail("the check run wrote no state") == 0;
    const json d = json::parse(f, nullptr, false);
    std::fclose(f);
    if (d.is_discarded()) return Fail("the check run's state is not JSON") == 0;
    for (const char* key : kWatched) values[key] = d["prefs"].value(key, 0);
    return true;
  }

  int Fail(const std::string& what) {
    std::fprintf(stderr, "kill harness: FAILED: %s\n", what.c_str());
    return 1;
  }

 public:
  ~Harness() {
    std::error_code ec;
    if (!work.empty()) fs::remove_all(work, ec);
  }

 private:
  Options options;
  std::mt19937 rng;
  std::string work, scriptPath, checkPath;
  std::map<std::string, int> baseline;
  int firstKept = 0;
  int kills = 0, checkedValues = 0, checkedPhotos = 0;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    try {
      if (flag == "--game") o.game = value;
      else if (flag == "--cycles") o.cycles = std::stoi(value);
      else if (flag == "--seed") o.seed = static_cast<unsigned>(std::stoul(value));
      else if (flag == "--data-dir") o.dataDir = value;
      else if (flag == "--max-delay") o.maxDelay = std::stod(value);
      else return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || o.game.empty() || o.cycles < 1 || o.maxDelay < 0.1) return std::nullopt;
  return o;
}
}  // namespace
}  // namespace killharness

int main(int argc, char** argv) {
  auto options = killharness::ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: kill_harness --game PATH/dressup [--cycles N] [--seed S] [--data-dir DIR] "
                 "[--max-delay SECONDS]\n");
    return 2;
  }
  return killharness::Harness(*options).Run();
}
