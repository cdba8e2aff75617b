// --frame-stats: the run writes its start-up time and one row per frame (seconds since the
// process started, the active scene, the frame's work in milliseconds).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/frame_stats.h"
#include "support/scenario.h"

using testsupport::RunScenario;
using testsupport::TempDir;

namespace {
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(FrameStats, HeadlessRunWritesOneRowPerFrameWithItsScene) {
  TempDir dir;
  const std::string file = dir.Path() + "/stats.json";
  auto r = RunScenario("frames 3\nload Menu\nwait-scene Menu 5\nframes 4\nquit\n", dir.Path(), 1,
                       {"--frame-stats", file});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto stats = ReadJson(file);
  ASSERT_TRUE(stats.is_object()) << "not JSON";
  ASSERT_EQ(stats.size(), 2u) << stats.dump();
  ASSERT_TRUE(stats["startupMs"].is_number());
  EXPECT_GT(stats["startupMs"].get<double>(), 0);
  const auto& frames = stats["frames"];
  ASSERT_TRUE(frames.is_array());
  ASSERT_GE(frames.size(), 8u);
  double last = 0;
  int launch = 0, menu = 0;
  for (const auto& f : frames) {
    ASSERT_TRUE(f.is_array() && f.size() == 3u) << f.dump();
    ASSERT_TRUE(f[0].is_number() && f[1].is_string() && f[2].is_number()) << f.dump();
    EXPECT_GE(f[0].get<double>(), last) << "rows are in frame order";
    last = f[0].get<double>();
    EXPECT_GE(f[2].get<double>(), 0);
    launch += f[1] == "Launch";
    menu += f[1] == "Menu";
  }
  EXPECT_GE(launch, 3);
  EXPECT_GE(menu, 4);
  EXPECT_EQ(frames.back()[1], "Menu");
  // Start-up counts from the process start, so the first frame begins before it ends.
  EXPECT_LE(frames[0][0].get<double>() * 1000, stats["startupMs"].get<double>());
}

TEST(FrameStats, RowsAreWrittenAsTheyComeAndAnyNameStaysValidJson) {
  TempDir dir;
  const std::string file = dir.Path() + "/stats.json";
  const std::string names[] = {"Menu", "A \"quoted\" scene\\", "tab\tand\nnew line", "caf\xc3\xa9"};
  {
    app::FrameStats stats(file);
    for (int i = 0; i < 3000; ++i) {
      stats.BeginFrame();
      stats.EndFrame(names[i % 4]);
    }
    // Why: rows reach the file while the run goes on, not all at its end.
    std::ifstream partial(file, std::ios::ate);
    EXPECT_GT(static_cast<long>(partial.tellg()), 1000L);
    ASSERT_TRUE(stats.Write());
  }
  const auto written = ReadJson(file);
  ASSERT_TRUE(written.is_object()) << "not JSON";
  ASSERT_EQ(written["frames"].size(), 3000u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(written["frames"][i][1], names[i]);
  EXPECT_TRUE(written["startupMs"].is_number());
}
