// A window twice the design size (1080x1920) draws every screen of the tour from pictures made
// for it: no picture on screen, the makeup close-up's included, is drawn at more than 1.25 times
// its pixel size (a sliced panel's corners counted, see engine/render/picture_scale.h).
// The player's photos are not the game's pictures: they are captures of the 540x960 design
// screen, shown as they were taken.
#include <gtest/gtest.h>

#include "support/screen_tour.h"

namespace {

constexpr float kWindowScale = 2;  // frame pixels per design pixel at 1080x1920
constexpr float kMostEnlarged = 1.25f;

class PictureScale : public ::testing::TestWithParam<std::string> {};

TEST_P(PictureScale, NoPictureIsEnlargedBeyondAQuarterInALargeWindow) {
  const testsupport::TourRun run = testsupport::PlayTour(GetParam());
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  ASSERT_FALSE(run.screens.empty());
  for (const testsupport::TourScreen& screen : run.screens) {
    ASSERT_TRUE(screen.dump.is_object() && screen.dump.contains("pictures")) << screen.name;
    const nlohmann::json& pictures = screen.dump["pictures"];
    EXPECT_FALSE(pictures.empty()) << screen.name << " shows pictures";
    std::string faults;
    for (const auto& [image, k] : pictures.items())
      if (image.rfind("data:", 0) != 0 && kWindowScale * k.get<float>() > kMostEnlarged)
        faults += "\n  " + image + " x" + std::to_string(kWindowScale * k.get<float>());
    EXPECT_TRUE(faults.empty()) << "screen " << screen.name << ":" << faults;
  }
}

INSTANTIATE_TEST_SUITE_P(Tour, PictureScale, ::testing::ValuesIn(testsupport::TourFiles()),
                         [](const ::testing::TestParamInfo<std::string>& run) {
                           return testsupport::TourTestName(run.param);
                         });

}  // namespace
