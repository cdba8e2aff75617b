// The real game, headless, against a local promotion server and bundle host: the icon's
// taps walk the rotation and open store pages; the bundle downloads once and its scene opens.
#include <gtest/gtest.h>

#include <string>

#include "game/promo/scene_bundle_writer.h"
#include "support/local_http_server.h"
#include "support/scenario.h"

using testsupport::kPastFirstRun;

namespace {

// A 2x2 pink PNG, small enough to spell out.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
    "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\x9f\xb6\xea\x3f\x08\x33\xc0\x18\x00\x6d\x82\x0c\x39\x58\x0d\x74\x32\x00\x00\x00\x00"
    "\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

support::HttpResponse Png() {
  support::HttpResponse r;
  r.body = kPng;
  r.contentType = "image/png";
  return r;
}

// googletest builds a fresh fixture for each test, so request counts and the data folder start
// anew and a bundle fetched in one test cannot serve another.
class PromoScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Route("/settings.txt", "1000");
    // This game's own line puts the rotation in category 2; the category 3 game stays out.
    server.Route("/feed.txt", "g.one_2\ncom.stylestudio.dressupbattle_2\ng.two_2\ng.three_3\n");
    // Only the two games of category 2 get a picture route. g.three_3 has none, and the first test
    // checks that its picture is not asked for.
    server.Route("/games/g.one_2", Png());
    server.Route("/games/g.two_2", Png());
    game::promo::SceneBundleWriter w;
    // The names must agree across the bundle: the manifest lists scenes/Beta.json, and that
    // scene's Picture object names art/pic.png, so renaming one entry means changing its mention
    // too.
    w.AddFile("manifest.json", game::promo::BundleManifestJson({"scenes/Beta.json"}));
    w.AddFile("scenes/Beta.json",
              R"({"objects": [{"name": "Title", "rect": [20, 100, 500, 80], "text": "Welcome to Beta"},
                  {"name": "Picture", "rect": [170, 300, 200, 200], "image": "art/pic.png"}]})");
    w.AddFile("art/pic.png", kPng);
    server.Route("/bonus.bundle", *w.Finish());
  }
  // The URLs come from the running server, so the routes and these settings must use the same
  // paths. The appIdentifier has to equal the id in the feed's own line, without its _2, or that
  // line would not count as this game's.
  std::vector<std::string> Args() const {
    return {"--set", "promo.settingsUrl=" + server.Url("/settings.txt"),
            "--set", "promo.feedUrl=" + server.Url("/feed.txt"),
            "--set", "promo.imagesFolder=" + server.Url("/games/"),
            "--set", "promo.selectCategory=0",
            "--set", "platform=android",
            "--set", "appIdentifier=com.stylestudio.dressupbattle",
            "--set", "sceneBundle.url=" + server.Url("/bonus.bundle")};
  }

  support::LocalHttpServer server;
  testsupport::TempDir dir;
};

// The icon shows g.one first. The first tap opens g.one and moves on to g.two; the second opens
// g.two and wraps round to g.one, as only two games are in the rotation.
TEST_F(PromoScenario, TapsWalkTheRotationAndOpenStorePages) {
  const std::string script = R"(promo record-urls
wait-scene TutorialMenu 20000
promo show
wait-active cpIcon 20000
expect-field CrossPromo.imageLink g.one
tap cpIcon
expect-field CrossPromo.imageLink g.two
wait-active cpIcon 20000
tap cpIcon
expect-field CrossPromo.imageLink g.one
promo expect-opened https://play.google.com/store/apps/details?id=g.one
promo expect-opened https://play.google.com/store/apps/details?id=g.two
expect-pref g.two 0
promo hide
expect-inactive cpIcon
)";
  const auto r = testsupport::RunScenario(script, dir.Path(), 1, Args());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The script checks that both pages were opened; the count adds that two taps opened nothing
  // else.
  EXPECT_EQ(r.dump["promo"]["opened"].size(), 2u);
  // Args() starts the category at 0, so a 2 here can only have come from the feed.
  EXPECT_EQ(r.dump["fields"]["CrossPromo"]["selectCategory"], 2);
  EXPECT_EQ(server.RequestCount("/games/g.three_3"), 0);
}

// The icon is first seen active in Menu, so its absence later is due to the loading scene and not
// to a picture that never arrived. The scene must still be up after a wait of 2.9 and give way to
// Menu within 1 more.
TEST_F(PromoScenario, TheSplashLoadingSceneHidesTheIconForItsWholeWait) {
  const std::string script = std::string(kPastFirstRun) + R"(pref-set PlayerName string Mia
wait-scene Menu 20000
promo show
wait-active cpIcon 20000
load SplashLoading
wait-scene SplashLoading 5
expect-inactive cpIcon
wait 2.9
expect-scene SplashLoading
expect-inactive cpIcon
wait-scene Menu 1
)";
  const auto r = testsupport::RunScenario(script, dir.Path(), 1, Args());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Both runs share one data folder and one server: the folder carries the first run's download over
// to the second, and the server's count spans the two.
TEST_F(PromoScenario, BundleDownloadsOnceAndItsSceneOpens) {
  const std::string first = R"(wait 4
load BundleLoader
wait-scene BundleLoader 10
expect-log Scene is Downloading From Internet
wait-active LoadAssetBundleScene 20000
expect-text labelText Scene Is Loaded Beta
expect-pref AssetLoaded 10
tap LoadAssetBundleScene
wait-scene Beta 5
expect-text Title Welcome to Beta
)";
  auto r = testsupport::RunScenario(first, dir.Path(), 1, Args());
  // Stops here on failure, because the second run means nothing unless the first one left a bundle
  // behind.
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The same label must appear again, this time without the download line in the log.
  const std::string again = R"(wait 4
load BundleLoader
wait-scene BundleLoader 10
wait-active LoadAssetBundleScene 20000
expect-text labelText Scene Is Loaded Beta
expect-no-log Scene is Downloading From Internet
tap LoadAssetBundleScene
wait-scene Beta 5
)";
  r = testsupport::RunScenario(again, dir.Path(), 1, Args());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The log shows only what the game reports; this count shows what it really requested over both
  // runs.
  EXPECT_EQ(server.RequestCount("/bonus.bundle"), 1);
}

}  // namespace
