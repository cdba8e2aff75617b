// The promotion icon on the menu: the panels that open over the menu hide it, and closing the
// theme choice, the settings, the exit panel and the coin store brings it back.
#include <gtest/gtest.h>

#include "support/local_http_server.h"
#include "support/scenario.h"

namespace {
// A 2x2 PNG for the promoted game's picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\x9f\xb6\xea\x3f\x08\x33\xc0\x18\x00\x6d\x82\x0c\x39\x58\x0d\x74\x32\x00\x00\x00\x00"
    "\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);
}  // namespace

TEST(MenuPromo, PanelsHideTheIconAndClosingThemBringsItBack) {
  support::LocalHttpServer server;
  server.Route("/settings.txt", "1000");
  server.Route("/feed.txt", "g.one_2\n");
  support::HttpResponse png;
  png.body = kPng;
  png.contentType = "image/png";
  server.Route("/games/g.one_2", png);
  testsupport::TempDir dir;
  const std::vector<std::string> args = {
      "--set", "promo.settingsUrl=" + server.Url("/settings.txt"), "--set", "promo.feedUrl=" + server.Url("/feed.txt"),
      "--set", "promo.imagesFolder=" + server.Url("/games/"),      "--set", "promo.selectCategory=2"};
  auto r = testsupport::RunScenario(std::string(testsupport::kPastFirstRun) + R"(pref-set PlayerName string Mia
wait-scene Menu 20
promo show
wait-active cpIcon 20000
tap PlayBtn
expect-inactive cpIcon
tap HideSelectMode
expect-active cpIcon
tap SettingTrue
expect-inactive cpIcon
tap SettingFalse
expect-active cpIcon
tap ShowExitPanel
expect-inactive cpIcon
tap ExitPanelFalse
expect-active cpIcon
tap OpenStore
expect-inactive cpIcon
tap StoreOff
expect-inactive storePanel
expect-active cpIcon
)",
                                    dir.Path(), 1, args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
}
