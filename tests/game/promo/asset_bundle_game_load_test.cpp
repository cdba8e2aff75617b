// The remote scene bundle: downloaded once, cached, decoded off the frame loop, its scene
// opened; faults and damaged copies leave the game running with one log line.
#include "game/promo/asset_bundle_game_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/preferences.h"
#include "game/core/pref_keys.h"
#include "game/core/ui_kit.h"
#include "game/promo/scene_bundle_writer.h"
#include "platform/curl_http_client.h"
#include "promo_fixture.h"
#include "support/local_http_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using namespace promo_test;

support::HttpResponse Status(int status) {
  support::HttpResponse r;
  r.status = status;
  return r;
}

constexpr const char* kDownloading = "Scene is Downloading From Internet";

// Builds a valid archive around the given Beta scene. The manifest lists Alpha first and Beta
// last, and the loader is expected to open the last, so only Beta varies between tests.
std::string GoodBundle(const std::string& betaScene) {
  promo::SceneBundleWriter w;
  w.AddFile("manifest.json", promo::BundleManifestJson({"scenes/Alpha.json", "scenes/Beta.json"}));
  w.AddFile("scenes/Alpha.json", R"({"objects": []})");
  w.AddFile("scenes/Beta.json", betaScene);
  w.AddFile("art/pic.png", kPicture);
  return *w.Finish();
}

// Covers what a scene may hold: markup in a text, a picture taken from the archive, and a nested
// button that leads back to a scene of the game.
const std::string kBetaScene = R"({"objects": [
  {"name": "Title", "rect": [20, 100, 500, 80], "text": "Welcome to <b>Beta</b>", "fontSize": 40},
  {"name": "Picture", "rect": [170, 300, 200, 200], "image": "art/pic.png"},
  {"name": "Box", "rect": [0, 600, 540, 300], "color": "#ffccee", "children": [
    {"name": "BackToMenu", "rect": [120, 100, 300, 90], "text": "Back", "loadScene": "Menu"}]}
]})";

// Uses the real HTTP client against a local server, so downloads, faults and the cached file go
// through the same path as in the game. The loop tests call TearDown and SetUp themselves to give
// each case a fresh world, server route and preference store.
class BundleTest : public PromoWorld {
 protected:
  void SetUp() override {
    PromoWorld::SetUp();
    // A loaded bundle is remembered beyond the world that loaded it. Without this, a test could
    // find the scene of the previous one and never download.
    AssetBundleGameLoad::ForgetLoadedBundle();
    platform::Services::SetHttpClient(std::make_unique<platform::CurlHttpClient>());
    // The base fixture's client has just been replaced, so its pointer is cleared to keep tests
    // from using it.
    http = nullptr;
    server.Route("/bonus.bundle", GoodBundle(kBetaScene));
    permissions->Grant(platform::kReadExternalStorage);
  }
  void TearDown() override {
    AssetBundleGameLoad::ForgetLoadedBundle();
    PromoWorld::TearDown();
  }
  // Makes the world once (making one empties the preference store, so set values after).
  void EnsureWorld() {
    // A second visit must keep the existing world: building another would empty the preferences,
    // including the mark that a copy has been stored.
    if (world) return;
    Begin();
    // Menu is the one scene the world knows, which makes it a valid target for a bundle's button
    // and any other name an unknown one.
    world->SetBuildList({{"Menu", [] {}}});
  }
  // A scene with the loader, as the bundle scene of the game has it.
  AssetBundleGameLoad* Visit() {
    EnsureWorld();
    engine::GameObject* canvas = ui::MakeCanvas("Canvas");
    auto* loader = canvas->AddComponent<AssetBundleGameLoad>();
    // Set before the next frame, in which the loader starts and needs both the address and the
    // label.
    loader->url = server.Url("/bonus.bundle");
    loader->labelText = ui::MakeText(canvas, "labelText", {0, 0, 540, 100}, "");
    return loader;
  }
  std::string Label(AssetBundleGameLoad* l) { return l->labelText->text; }
  // True only on success. After a fault the label never gets this text, so waiting on it fails
  // instead of taking an error for an end.
  bool Settled(AssetBundleGameLoad* l) {
    const std::string t = Label(l);
    return t.starts_with("Scene Is Loaded");
  }
  // The spaces around the slash are part of the folder and file names; without them the tests
  // would look at another path.
  fs::path CacheFile() const { return fs::path(dir.Path() + "/ assetbundles / test"); }

  support::LocalHttpServer server;
};

TEST_F(BundleTest, DownloadsOnceCachesAndOpensTheLastScene) {
  engine::LogCapture log;
  AssetBundleGameLoad* loader = Visit();
  Frames(0.1);
  EXPECT_EQ(Label(loader), kDownloading);
  EXPECT_EQ(log.Count(kDownloading), 1);
  ASSERT_TRUE(FramesUntil([&] { return Settled(loader); })) << Label(loader);
  EXPECT_EQ(Label(loader), "Scene Is Loaded Beta");
  // The value that marks a stored copy; a later run takes it as the sign to read the file instead
  // of downloading.
  EXPECT_EQ(Preferences::GetInt(keys::kAssetLoaded), 10);
  ASSERT_TRUE(fs::exists(CacheFile()));
  EXPECT_EQ(fs::file_size(CacheFile()), GoodBundle(kBetaScene).size());

  loader->LoadAssetBundleScene();
  Frames(0.2);
  EXPECT_EQ(world->ActiveSceneName(), "Beta");
  engine::GameObject* canvas = world->FindRoot("Canvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->Find("Title"), nullptr);
  auto* title = canvas->Find("Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text, "Welcome to <b>Beta</b>");
  EXPECT_FALSE(title->richText) << "bundle texts are shown literally";
  // Pictures from the archive are addressed by their path inside it with "bundle/" in front.
  EXPECT_EQ(canvas->Find("Picture")->GetComponent<engine::Image>()->sprite.image, "bundle/art/pic.png");
  ASSERT_NE(canvas->Find("Box/BackToMenu"), nullptr);
  canvas->Find("Box/BackToMenu")->GetComponent<engine::Button>()->Click();
  Frames(0.1);
  EXPECT_EQ(world->ActiveSceneName(), "Menu");

  // A second visit in the same run neither downloads nor reads the copy.
  fs::remove(CacheFile());
  AssetBundleGameLoad* again = Visit();
  Frames(0.1);
  EXPECT_EQ(Label(again), "Scene Is Loaded Beta");
  EXPECT_EQ(server.RequestCount("/bonus.bundle"), 1);
}

TEST_F(BundleTest, ALaterRunLoadsTheCopyWithoutTheNetwork) {
  AssetBundleGameLoad* first = Visit();
  ASSERT_TRUE(FramesUntil([&] { return Settled(first); }));
  AssetBundleGameLoad::ForgetLoadedBundle();  // a new run
  // A further download would now fail, so reaching the loaded state proves that the copy on disk
  // was used. The request count confirms that the server wasn't even asked.
  server.Route("/bonus.bundle", Status(500));
  AssetBundleGameLoad* loader = Visit();
  Frames(0.05);
  EXPECT_EQ(Label(loader), "Scene is Loading From Memory");
  ASSERT_TRUE(FramesUntil([&] { return Settled(loader); })) << Label(loader);
  EXPECT_EQ(Label(loader), "Scene Is Loaded Beta");
  EXPECT_EQ(server.RequestCount("/bonus.bundle"), 1);
}

TEST_F(BundleTest, AMissingOrDamagedCopyIsForgottenSoTheNextRunDownloads) {
  for (const char* damage : {"missing", "garbage", "cut"}) {
    SCOPED_TRACE(damage);
    TearDown();
    SetUp();
    // The world has to exist before the preference is set, because making it would empty the store
    // again.
    EnsureWorld();
    // Claims a stored copy that is then absent, no archive at all, or only the first half of a
    // good one.
    Preferences::SetInt(keys::kAssetLoaded, 10);
    fs::create_directories(CacheFile().parent_path());
    const std::string good = GoodBundle(kBetaScene);
    if (std::string(damage) == "garbage") std::ofstream(CacheFile()) << "<html>portal</html>";
    if (std::string(damage) == "cut") std::ofstream(CacheFile()) << good.substr(0, good.size() / 2);
    engine::LogCapture log;
    AssetBundleGameLoad* loader = Visit();
    ASSERT_TRUE(FramesUntil([&] { return log.Lines().size() == 1; }));
    // Further frames give a second log line the chance to appear; the fault must be reported once
    // and not on every frame.
    Frames(0.2);
    EXPECT_EQ(log.Lines().size(), 1u);
    // Clearing the mark is what lets the next run download. This run doesn't fall back to the
    // network, as the request count of 0 below shows.
    EXPECT_EQ(Preferences::GetInt(keys::kAssetLoaded), 0);
    EXPECT_EQ(loader->SceneName(), "");
    loader->LoadAssetBundleScene();  // no scene name yet: nothing happens
    Frames(0.1);
    EXPECT_EQ(world->ActiveSceneName(), "");
    EXPECT_EQ(server.RequestCount("/bonus.bundle"), 0);
  }
}

TEST_F(BundleTest, EveryServerFaultLeavesNoCopyAndOneLogLine) {
  support::HttpResponse cut;
  cut.body = GoodBundle(kBetaScene);
  cut.cutShort = true;
  support::HttpResponse huge;
  // 40 MiB, sent chunked and so without a length announced in advance: the client has to notice
  // the size while it is receiving.
  huge.hugeBytes = 40u << 20;
  huge.chunked = true;
  support::HttpResponse malformed;
  malformed.malformed = true;
  support::HttpResponse portal;
  portal.body = "<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>";
  portal.contentType = "text/html";
  promo::SceneBundleWriter noManifest;
  noManifest.AddFile("scenes/Beta.json", "{}");
  support::HttpResponse bare;
  bare.body = *noManifest.Finish();
  struct Fault {
    const char* name;
    support::HttpResponse answer;
    const char* line;
  };
  // The first five answers fail during the transfer. The last two arrive whole and are refused
  // when the archive is read, so they get messages of their own.
  const Fault faults[] = {
      {"404", Status(404), "download failed"},
      {"500", Status(500), "download failed"},
      {"cut body", cut, "download failed"},
      {"huge body", huge, "download failed"},
      {"malformed", malformed, "download failed"},
      {"captive portal page", portal, "not a bundle archive"},
      {"archive without manifest", bare, "no manifest.json"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    server.Route("/bonus.bundle", f.answer);
    engine::LogCapture log;
    AssetBundleGameLoad* loader = Visit();
    // Two lines are expected, the download notice and the fault. The frames after it would bring
    // out any third.
    ASSERT_TRUE(FramesUntil([&] { return log.Lines().size() >= 2; }));
    Frames(0.2);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], kDownloading);
    EXPECT_NE(log.Lines()[1].find(f.line), std::string::npos) << log.Lines()[1];
    EXPECT_EQ(Label(loader), kDownloading);
    EXPECT_EQ(Preferences::GetInt(keys::kAssetLoaded), 0);
    // Holds for the portal page and the bare archive too, which were received in full: content
    // that was refused must not remain as a copy for the next run.
    EXPECT_FALSE(fs::exists(CacheFile()));
  }
}

TEST_F(BundleTest, AsksForStoragePermissionsWhenNotGranted) {
  TearDown();
  SetUp();
  // The base fixture's pointer belongs to the permissions replaced below. The new object is owned
  // by the services, and the raw pointer is kept only to read what was requested.
  PromoWorld::permissions = nullptr;
  auto perms = std::make_unique<platform::RecordingPermissions>();
  auto* recorded = perms.get();
  platform::Services::SetPermissions(std::move(perms));
  AssetBundleGameLoad* loader = Visit();
  ASSERT_TRUE(FramesUntil([&] { return Settled(loader); }));
  EXPECT_EQ(recorded->Requested(),
            (std::vector<std::string>{platform::kReadExternalStorage, platform::kWriteExternalStorage}));
}

TEST_F(BundleTest, ABadSceneDescriptionOpensNothing) {
  struct Case {
    const char* name;
    std::string scene;
    const char* why;
  };
  // Each case breaks a single thing in an otherwise valid archive. A slash is refused in a name
  // because lookups such as Find("Box/BackToMenu") use it to separate levels.
  const Case cases[] = {
      {"not json", "{objects", "not a JSON object"},
      {"missing picture", R"({"objects":[{"name":"P","rect":[0,0,1,1],"image":"art/none.png"}]})", "not in the bundle"},
      {"unknown scene", R"({"objects":[{"name":"B","rect":[0,0,1,1],"loadScene":"Nowhere"}]})",
       "not a scene of the game"},
      {"bad rect", R"({"objects":[{"name":"B","rect":[0,0,1e30,1]}]})", "rect out of range"},
      {"slash in name", R"({"objects":[{"name":"a/b","rect":[0,0,1,1]}]})", "not usable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    server.Route("/bonus.bundle", GoodBundle(c.scene));
    AssetBundleGameLoad* loader = Visit();
    // The bundle still counts as loaded, since the scene's description is examined only when it is
    // opened.
    ASSERT_TRUE(FramesUntil([&] { return Settled(loader); }));
    // Capturing starts after loading, so the download notice isn't included and the single line
    // must be the reason for the refusal.
    engine::LogCapture log;
    loader->LoadAssetBundleScene();
    Frames(0.2);
    EXPECT_EQ(world->ActiveSceneName(), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
  }
}

}  // namespace
}  // namespace game
