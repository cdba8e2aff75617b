#pragma once
// A world with the promotion services swapped for test stand-ins: an HTTP client (scripted
// or real), a recording URL opener and permissions, settings pointing at test addresses and
// a fresh data folder. Frames advance game time in 1/30 s steps.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/preferences.h"
#include "engine/time.h"
#include "engine/world.h"
#include "platform/recording_permissions.h"
#include "platform/recording_url_opener.h"
#include "platform/scripted_http_client.h"
#include "platform/services.h"
#include "support/scenario.h"

namespace promo_test {

inline const std::string kSettingsUrl = "http://promo.test/settings.txt";
inline const std::string kFeedUrl = "http://promo.test/feed.txt";
inline const std::string kImages = "http://promo.test/games/";
inline const std::string kOwnId = "com.dressup.self";
inline const std::string kPicture = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

class PromoWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services::Reset();
    auto opener = std::make_unique<platform::RecordingUrlOpener>();
    urls = opener.get();
    platform::Services::SetUrlOpener(std::move(opener));
    auto perms = std::make_unique<platform::RecordingPermissions>();
    permissions = perms.get();
    platform::Services::SetPermissions(std::move(perms));
    platform::Services::SetDataFolder(platform::DataFolder::Resolve(dir.Path()));
    settings.Set("promo.settingsUrl", kSettingsUrl);
    settings.Set("promo.feedUrl", kFeedUrl);
    settings.Set("promo.imagesFolder", kImages);
    settings.Set("promo.selectCategory", "0");
    settings.Set("platform", "android");
    settings.Set("appIdentifier", kOwnId);
    UseScriptedHttp();
  }
  void TearDown() override {
    world.reset();
    platform::Services::Reset();
  }

  // Installs the settings and makes the world (call after changing `settings`).
  void Begin() {
    platform::Services::SetSettings(settings);
    world = std::make_unique<engine::World>();
    world->AddPump([] { platform::Services::Poll(); });
  }
  void UseScriptedHttp() {
    auto h = std::make_unique<platform::ScriptedHttpClient>();
    http = h.get();
    platform::Services::SetHttpClient(std::move(h));
  }
  void Frames(double gameSeconds) {
    for (double t = 0; t < gameSeconds - 1e-9; t += 1.0 / 30) world->Step(1.0 / 30, {});
  }
  // Steps frames (with a short real pause each) until done() or the real-time limit passes.
  bool FramesUntil(const std::function<bool()>& done, double realSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world->Step(1.0 / 30, {});
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  testsupport::TempDir dir;
  platform::Settings settings;
  std::unique_ptr<engine::World> world;
  platform::ScriptedHttpClient* http = nullptr;  // null once a real client is installed
  platform::RecordingUrlOpener* urls = nullptr;
  platform::RecordingPermissions* permissions = nullptr;
};

}  // namespace promo_test
