// The window build on a virtual X display: it opens a real window (OpenGL through Mesa, or
// the software renderer), plays a script through the splash, a menu and a match scene, and
// each screenshot must show a picture, and the same picture as the headless off-screen
// renderer draws for the same script, region by region.
#ifdef DRESSUP_HAVE_SDL
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "backend/sdl/rgba_image.h"
#include "support/program_run.h"
#include "support/scenario.h"
#include "support/virtual_display.h"

namespace {
namespace fs = std::filesystem;
using backend::Rgba;
using backend::RgbaImage;
using testsupport::RunProgram;
using testsupport::RunResult;

std::string Script(const std::string& dir) {
  return "frames 2\n"
         "shot " +
         dir +
         "/splash.png\n"
         "wait-scene TutorialMenu 20\n"
         "wait 1\n"
         "shot " +
         dir +
         "/menu.png\n"
         "load City\n"
         "wait-scene City 20\n"
         "wait 2\n"
         "shot " +
         dir +
         "/match.png\n"
         "quit\n";
}

struct Stats {
  double mean[3] = {0, 0, 0};
  double spread = 0;  // mean distance of pixels from the mean colour
};

Stats RegionStats(const RgbaImage& img, int x0, int y0, int w, int h) {
  Stats s;
  const double n = static_cast<double>(w) * h;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Rgba p = img.At(x, y);
      s.mean[0] += p.r / n;
      s.mean[1] += p.g / n;
      s.mean[2] += p.b / n;
    }
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Rgba p = img.At(x, y);
      s.spread += (std::fabs(p.r - s.mean[0]) + std::fabs(p.g - s.mean[1]) + std::fabs(p.b - s.mean[2])) / n;
    }
  return s;
}

// Share of pixels that differ clearly from the picture's most common colour.
double Detail(const RgbaImage& img) {
  std::map<uint32_t, int> counts;
  for (const Rgba& p : img.px) ++counts[(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)];
  int top = 0;
  for (auto& [k, c] : counts) top = std::max(top, c);
  return 1.0 - static_cast<double>(top) / static_cast<double>(img.px.size());
}

double MagentaShare(const RgbaImage& img) {
  int n = 0;
  for (const Rgba& p : img.px) n += p.r > 240 && p.g < 15 && p.b > 240;
  return static_cast<double>(n) / static_cast<double>(img.px.size());
}

// The window run's --frame-stats file: rows in time order for the scenes the script visits,
// in its order, each shown for a good part of the time the script waits in it (frames go on
// while it waits); and a frame's work (up to its present call) fits in the time up to the next
// frame. Why no frame rate: a loaded machine or a sanitizer build draws fewer frames in the
// same wait, and the game is no less right for it (speed is measured by the benchmarks; a
// frame's pacing wait left out of its work is checked in frame_clock_test.cpp).
void CheckFrameStats(const std::string& path) {
  std::ifstream in(path);
  const auto stats = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(stats.is_object()) << "no frame stats";
  EXPECT_GT(stats["startupMs"].get<double>(), 0);
  const auto& frames = stats["frames"];
  ASSERT_TRUE(frames.is_array() && !frames.empty()) << "no frames";
  std::vector<std::string> visited;
  std::map<std::string, std::pair<double, double>> shown;  // first and last row's start, seconds
  size_t overran = 0;                                      // the first frame that did, plus 1
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string scene = frames[i][1].get<std::string>();
    const double at = frames[i][0].get<double>();
    if (visited.empty() || visited.back() != scene) visited.push_back(scene);
    if (!shown.count(scene)) shown[scene] = {at, at};
    shown[scene].second = at;
    if (i + 1 < frames.size()) {
      const double next = frames[i + 1][0].get<double>();
      ASSERT_GE(next, at) << "row " << i << " is out of order";
      if (frames[i][2].get<double>() > (next - at) * 1000 + 1 && !overran) overran = i + 1;
    }
  }
  EXPECT_EQ(overran, 0u) << "frame " << overran - 1 << " worked past the start of the next one";
  std::vector<std::string> menuThenMatch;
  for (const std::string& scene : visited)
    if (scene == "TutorialMenu" || scene == "City") menuThenMatch.push_back(scene);
  EXPECT_EQ(menuThenMatch, (std::vector<std::string>{"TutorialMenu", "City"}));
  EXPECT_EQ(visited.back(), "City");
  // The script waits 1 s in the menu and 2 s in the match. Why half: a wait counts the time
  // frames step, which starts a little after each row's time.
  EXPECT_GE(shown["TutorialMenu"].second - shown["TutorialMenu"].first, 0.5);
  EXPECT_GE(shown["City"].second - shown["City"].first, 1.0);
}

// Plays the script in the window with the given SDL render driver ("" = the game's choice)
// and checks its screenshots against the headless ones in `referenceDir`.
void CheckWindowRun(const std::string& driver, const std::string& referenceDir) {
  SCOPED_TRACE("render driver: " + (driver.empty() ? std::string("default") : driver));
  testsupport::TempDir windowDir, windowData;
  ASSERT_FALSE(windowDir.Path().empty());
  std::ofstream(windowDir.Path() + "/script.txt") << Script(windowDir.Path());
  const testsupport::VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << display.Why();
  std::vector<std::string> env = display.Environment();
  if (!driver.empty()) env.push_back("SDL_RENDER_DRIVER=" + driver);
  RunResult win = RunProgram({DRESSUP_BINARY, "--seed", "1", "--data-dir", windowData.Path(), "--script",
                              windowDir.Path() + "/script.txt", "--frame-stats", windowDir.Path() + "/stats.json"},
                             env, windowDir.Path() + "/out.txt", std::chrono::seconds(120));
  ASSERT_EQ(win.exitCode, 0) << win.output;
  ASSERT_NE(win.output.find("window: "), std::string::npos) << "the game did not open its window:\n" << win.output;
  if (!driver.empty()) {
    EXPECT_NE(win.output.find("window: " + driver), std::string::npos) << win.output;
  }
  EXPECT_EQ(win.output.find("running the headless demo instead"), std::string::npos) << win.output;
  CheckFrameStats(windowDir.Path() + "/stats.json");

  for (const char* name : {"splash", "menu", "match"}) {
    SCOPED_TRACE(name);
    auto shot = backend::LoadRgbaImage(windowDir.Path() + "/" + name + ".png");
    auto reference = backend::LoadRgbaImage(referenceDir + "/" + name + ".png");
    ASSERT_TRUE(shot) << "no window screenshot";
    ASSERT_TRUE(reference) << "no headless screenshot";
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    EXPECT_GT(Detail(*shot), 0.0005) << "the window picture is blank";
    EXPECT_LT(MagentaShare(*shot), 0.2) << "the picture is mostly missing-image placeholders";
    // Region by region (3 x 4 cells) the window shows what the off-screen renderer shows.
    int busiest = 0;
    double busiestSpread = -1;
    for (int cell = 0; cell < 12; ++cell) {
      int x = (cell % 3) * 180, y = (cell / 3) * 240;
      Stats a = RegionStats(*shot, x, y, 180, 240), b = RegionStats(*reference, x, y, 180, 240);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.mean[c], b.mean[c], 12) << "cell " << cell << " channel " << c;
      if (b.spread > busiestSpread) {
        busiestSpread = b.spread;
        busiest = cell;
      }
    }
    // The most detailed region of the reference is detailed in the window too.
    int x = (busiest % 3) * 180, y = (busiest / 3) * 240;
    Stats a = RegionStats(*shot, x, y, 180, 240);
    EXPECT_GT(a.spread, busiestSpread * 0.5) << "cell " << busiest;
  }
}

// One test per render driver, so the two window runs go side by side: the game's own choice
// (software drawing on a display without a GPU), then OpenGL as a desktop with a graphics card
// draws (Mesa's CPU rasteriser here).
struct Driver {
  const char* name;  // for the test's name
  const char* sdlDriver;
};
void PrintTo(const Driver& d, std::ostream* os) { *os << d.name; }
class WindowSmoke : public ::testing::TestWithParam<Driver> {};

TEST_P(WindowSmoke, OpensTheWindowAndShowsEachScene) {
  if (testsupport::VirtualDisplay::Server().empty())
    GTEST_SKIP() << "Xvfb is not installed (Debian: apt-get install xvfb); window test skipped";
  testsupport::TempDir headlessDir, headlessData;
  auto headless = testsupport::RunScenario(Script(headlessDir.Path()), headlessData.Path(), 1);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  CheckWindowRun(GetParam().sdlDriver, headlessDir.Path());
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowSmoke, ::testing::Values(Driver{"GameChoice", ""}, Driver{"OpenGL", "opengl"}),
                         [](const ::testing::TestParamInfo<Driver>& run) { return std::string(run.param.name); });

}  // namespace
#endif  // DRESSUP_HAVE_SDL
