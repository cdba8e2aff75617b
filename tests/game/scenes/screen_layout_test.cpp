// Every screen of the game keeps its controls and captions on the 540x960 frame, clear of the
// banner ad, and every text inside its box; and while the player dresses, is counted or poses,
// no hint, tag, card or effect covers her face, her feet or (her whole figure on screen) her
// figure, and no guide's hand shows over a dialog. The screens are the tour of tools/screens/tour (the
// contact sheet plays the same scripts): each `screen NAME` line there is checked here from the
// dump's "layout" section.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/scenario.h"
#include "support/screen_tour.h"

namespace {
using nlohmann::json;

struct Box {
  float x, y, w, h;
};
Box BoxOf(const json& r) { return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}; }

float Overlap(Box a, Box b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// What is wrong with one screen's layout, one line per fault; empty when nothing is.
std::vector<std::string> LayoutFaults(const json& layout) {
  std::vector<std::string> faults;
  constexpr float kSlack = 0.5f;  // sub-pixel rounding of scaled rectangles
  const bool banner = layout.contains("banner");
  const Box bannerBox = banner ? BoxOf(layout["banner"]) : Box{};
  for (const json& o : layout["objects"]) {
    const std::string kind = o["kind"], path = o["path"];
    if (kind == "image") continue;
    const Box b = BoxOf(o["rect"]);
    if (b.w <= 0 || b.h <= 0) continue;
    if (b.x < -kSlack || b.y < -kSlack || b.x + b.w > 540 + kSlack || b.y + b.h > 960 + kSlack)
      faults.push_back(path + " leaves the screen");
    if (banner && Overlap(b, bannerBox) > kSlack) faults.push_back(path + " is under the banner");
    if (o.value("overflows", false)) faults.push_back(path + " has more text than its box holds");
  }
  return faults;
}

// What covers the look on one screen: a hint, tag or card over her face or feet, or over her
// figure while it is all on screen; an effect drawn over her likewise; a guide's hand showing
// while a dialog is up.
std::vector<std::string> LookFaults(const json& layout) {
  std::vector<std::string> faults;
  constexpr float kSlack = 1.f;  // a pixel of touching edges
  const bool dialog = layout.contains("dialogs") && !layout["dialogs"].empty();
  for (const json& o : layout.value("overlays", json::array()))
    if (o["kind"] == "pointer" && dialog)
      faults.push_back(o["path"].get<std::string>() + " (a guide's hand) shows over the dialog " +
                       layout["dialogs"][0].get<std::string>());
  if (!layout.contains("look")) return faults;
  const json& look = layout["look"];
  const bool figure = look["framing"] == "figure";
  auto check = [&](const std::string& what, const Box& b) {
    if (look.contains("face") && Overlap(b, BoxOf(look["face"])) > kSlack) faults.push_back(what + " covers her face");
    if (Overlap(b, BoxOf(look["feet"])) > kSlack) faults.push_back(what + " covers her feet");
    if (figure && Overlap(b, BoxOf(look["character"])) > kSlack) faults.push_back(what + " covers her figure");
  };
  // Each part on its own: twinkles either side of the face leave the face between them clear.
  for (const json& o : layout.value("overlays", json::array())) {
    if (o["kind"] == "pointer") continue;
    const std::string what = o["path"].get<std::string>() + " (" + o["kind"].get<std::string>() + ")";
    const auto first = static_cast<std::ptrdiff_t>(faults.size());
    for (const json& part : o["parts"]) check(what, BoxOf(part));
    // One line per fault of the overlay, however many of its parts share it.
    std::sort(faults.begin() + first, faults.end());
    faults.erase(std::unique(faults.begin() + first, faults.end()), faults.end());
  }
  for (const json& e : layout.value("effects", json::array()))
    if (e["overCharacter"] == true) check(e["path"].get<std::string>() + " (effect)", BoxOf(e["rect"]));
  return faults;
}

class ScreenLayout : public ::testing::TestWithParam<std::string> {
 protected:
  struct Screen {
    std::string name;
    json layout;
  };
  // Plays the tour and returns the "layout" section of every screen it marks.
  std::vector<Screen> PlayTour() {
    std::vector<Screen> out;
    testsupport::TourRun run = testsupport::PlayTour(GetParam());
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_FALSE(run.screens.empty());
    for (testsupport::TourScreen& screen : run.screens) {
      json& dump = screen.dump;
      EXPECT_TRUE(dump.is_object() && dump.contains("layout")) << screen.name;
      if (dump.is_object() && dump.contains("layout")) out.push_back({screen.name, std::move(dump["layout"])});
    }
    return out;
  }
};

TEST_P(ScreenLayout, ControlsAndCaptionsStayOnScreenClearOfTheBannerAndInsideTheirBoxes) {
  for (const Screen& screen : PlayTour()) {
    ASSERT_FALSE(screen.layout["objects"].empty()) << screen.name;
    std::string list;
    for (const std::string& f : LayoutFaults(screen.layout)) list += "\n  " + f;
    EXPECT_TRUE(list.empty()) << "screen " << screen.name << ":" << list;
  }
}

TEST_P(ScreenLayout, NoHintTagCardOrEffectCoversTheLook) {
  for (const Screen& screen : PlayTour()) {
    std::string list;
    for (const std::string& f : LookFaults(screen.layout)) list += "\n  " + f;
    EXPECT_TRUE(list.empty()) << "screen " << screen.name << ":" << list;
  }
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenLayout, ::testing::ValuesIn(testsupport::TourFiles()),
                         [](const ::testing::TestParamInfo<std::string>& run) {
                           return testsupport::TourTestName(run.param);
                         });

}  // namespace
