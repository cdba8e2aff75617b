#pragma once
// The screen tour of tools/screens/tour: scenario scripts whose `screen NAME` lines mark the
// screens of the game (the contact sheet plays the same scripts and shoots each one). Tests
// play them and read each screen's dump.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace testsupport {

// The folder of the tour's scripts.
std::filesystem::path TourFolder();
// The tour's script file names, sorted.
std::vector<std::string> TourFiles();
// The tour script with every `screen NAME` turned into a dump of that moment into
// `out`/NAME.json; the screens' names are added to `screens`.
std::string ExpandTour(const std::string& script, const std::filesystem::path& out, std::vector<std::string>& screens);

struct TourScreen {
  std::string name;
  nlohmann::json dump;  // null when the run wrote no dump for it
};
struct TourRun {
  ScenarioResult result;
  std::vector<TourScreen> screens;
};
// Plays one tour script (a file name of TourFiles) to its end in a fresh data folder.
TourRun PlayTour(const std::string& file, const std::vector<std::string>& extraArgs = {});

// A test name for a tour script: its file name's stem with every other character as '_'.
std::string TourTestName(const std::string& file);

}  // namespace testsupport
