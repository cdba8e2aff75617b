/*
 * Turns a tour script into a runnable scenario and hands back the dump taken at each marked
 * screen. PlayTour reads the script, ExpandTour rewrites its markers and collects their names,
 * RunScenario plays it, and those names then find the dump files again.
 */
#include "support/screen_tour.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace fs = std::filesystem;

fs::path TourFolder() { return fs::path(DRESSUP_TEST_DIR).parent_path() / "tools" / "screens" / "tour"; }

std::vector<std::string> TourFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& e : fs::directory_iterator(TourFolder(), ec))
    if (e.path().extension() == ".txt") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ExpandTour(const std::string& script, const fs::path& out, std::vector<std::string>& screens) {
  std::stringstream in(script), expanded;
  for (std::string line; std::getline(in, line);) {
    std::stringstream words(line);
    std::string first, name, extra;
    // Only a line of exactly two words counts: `screen Menu` becomes `dump <out>/Menu.json`, while
    // `screen Menu x` passes through unchanged.
    if (words >> first >> name && first == "screen" && !(words >> extra)) {
      screens.push_back(name);
      expanded << "dump " << (out / (name + ".json")).string() << "\n";
    } else {
      expanded << line << "\n";
    }
  }
  return expanded.str();
}

TourRun PlayTour(const std::string& file, const std::vector<std::string>& extraArgs) {
  TourRun run;
  std::ifstream in(TourFolder() / file);
  if (!in) {
    run.result.output = "cannot read " + (TourFolder() / file).string();
    return run;
  }
  std::stringstream script;
  script << in.rdbuf();
  TempDir data, out;
  std::vector<std::string> names;
  // ExpandTour ends every line with a newline, so `quit` gets its own line.
  run.result = RunScenario(ExpandTour(script.str(), out.Path(), names) + "quit\n", data.Path(), 1, extraArgs);
  for (const std::string& name : names) {
    TourScreen screen{name, nullptr};
    std::ifstream dump(fs::path(out.Path()) / (name + ".json"));
    // Exceptions are off: malformed JSON gives a discarded value, not null.
    if (dump) screen.dump = nlohmann::json::parse(dump, nullptr, false);
    run.screens.push_back(std::move(screen));
  }
  return run;
}

std::string TourTestName(const std::string& file) {
  std::string n = fs::path(file).stem().string();
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

}  // namespace testsupport
