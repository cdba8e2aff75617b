/*
 * Covers the key and value settings from JSON file to typed read, and the platform name and
 * application identifier derived from them. Files are loaded first and overrides applied on top,
 * so a later value replaces an earlier one. Bad input is logged and leaves the stored keys alone,
 * and typed reads fall back to the caller's default.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/log.h"
#include "platform/runtime_platform.h"
#include "platform/url_opener.h"
#include "platform_test_util.h"

using platform::RuntimePlatform;
using platform::Settings;
using platformtest::TempDir;
using platformtest::WriteFile;

namespace {

// Nested names are joined with dots and array elements get their index, so the second
// privacyPolicy entry becomes publisher.privacyPolicy.1. The boolean true reads as the integer 1,
// and a null creates no key at all.
TEST(SettingsTest, FileIsFlattenedIntoDottedKeysAndOverridesWin) {
  TempDir t;
  WriteFile(t / "settings.json", R"({
    "platform": "android",
    "promo": {"baseUrl": "https://promo.example.net", "selectCategory": 2, "on": true},
    "publisher": {"privacyPolicy": ["https://a.example.net/p", "https://b.example.net/p"]},
    "nothing": null
  })");
  Settings s;
  ASSERT_TRUE(s.LoadFile(t / "settings.json"));
  // An override is split at its first equals sign: "extra=a=b" stores "a=b" under extra. "empty="
  // stores a present but empty value, which is why the read below ignores its default.
  s.ApplyOverrides({"promo.baseUrl=http://127.0.0.1:8080", "extra=a=b", "empty="});
  EXPECT_EQ(s.Get("platform"), "android");
  EXPECT_EQ(s.Get("promo.baseUrl"), "http://127.0.0.1:8080");
  EXPECT_EQ(s.GetInt("promo.selectCategory"), 2);
  EXPECT_EQ(s.GetInt("promo.on"), 1);
  EXPECT_EQ(s.Get("publisher.privacyPolicy.1"), "https://b.example.net/p");
  EXPECT_EQ(s.Get("extra"), "a=b");
  EXPECT_TRUE(s.Has("empty"));
  EXPECT_EQ(s.Get("empty", "dflt"), "");
  EXPECT_FALSE(s.Has("nothing"));
  EXPECT_EQ(s.Get("absent", "dflt"), "dflt");
}

TEST(SettingsTest, IntegerReadsFallBackToTheDefault) {
  Settings s;
  // The whole text must be an integer that fits an int. A leading space, a trailing letter, a
  // fraction or an overflow such as 99999999999 gives the default 99 and not a partly parsed
  // number.
  const std::pair<const char*, int> cases[] = {{"12", 12},  {"-3", -3}, {"", 99},           {"12x", 99},
                                               {"1.5", 99}, {" 4", 99}, {"99999999999", 99}};
  for (auto [text, want] : cases) {
    s.Set("k", text);
    EXPECT_EQ(s.GetInt("k", 99), want) << text;
  }
  EXPECT_EQ(s.GetInt("absent", 7), 7);
}

TEST(SettingsTest, BadFilesAndOverridesAreLoggedAndChangeNothing) {
  TempDir t;
  WriteFile(t / "garbage.json", "{ not json");
  WriteFile(t / "array.json", "[1,2]");
  std::filesystem::create_directory(t / "dir.json");
  Settings s;
  s.Set("keep", "me");
  engine::LogCapture log;
  for (const char* name : {"garbage.json", "array.json", "dir.json", "missing.json"})
    EXPECT_FALSE(s.LoadFile(t / name)) << name;
  EXPECT_FALSE(s.ApplyOverride("no-equals"));
  EXPECT_FALSE(s.ApplyOverride("=value"));
  // Four unusable files and two malformed overrides make six inputs, and six log lines in total.
  EXPECT_EQ(log.Lines().size(), 6u);
  EXPECT_EQ(s.Keys(), std::vector<std::string>{"keep"});
}

// The shipped settings name no server: promotion and scene bundles stay off until an
// address is configured, so a fresh game reaches no network.
TEST(SettingsTest, ShippedSettingsNameNoServers) {
  Settings s;
  ASSERT_TRUE(s.LoadFile(engine::ContentPath("config/settings.json")));
  EXPECT_EQ(platform::ApplicationIdentifierFrom(s), "com.stylestudio.dressupbattle");
  EXPECT_EQ(platform::RuntimePlatformFrom(s), RuntimePlatform::Other);
  for (const char* key : {"promo.baseUrl", "promo.feedUrl", "promo.settingsUrl", "sceneBundle.url"}) {
    // The fallback text tells an absent key from one that is present without an address, so a key
    // dropped from the shipped file fails here.
    const std::string url = s.Get(key, "missing");
    EXPECT_EQ(url, "") << key << " = " << url;
  }
  // Both lists need entries 0 to 9, and each entry must pass the same check the URL opener applies
  // before opening anything.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(platform::UrlOpener::Allowed(s.Get("publisher.privacyPolicy." + std::to_string(i)))) << i;
    EXPECT_TRUE(platform::UrlOpener::Allowed(s.Get("publisher.moreGames." + std::to_string(i)))) << i;
  }
  EXPECT_EQ(s.Get("publisher.privacyPolicy.0"), s.Get("publisher.privacyPolicy.7"));
  EXPECT_NE(s.Get("publisher.moreGames.0"), s.Get("publisher.moreGames.7"));
}

TEST(RuntimePlatformTest, ParsedFromTheSettingName) {
  const std::pair<const char*, RuntimePlatform> cases[] = {{"android", RuntimePlatform::Android},
                                                           {"Android", RuntimePlatform::Android},
                                                           {"iphone", RuntimePlatform::IPhonePlayer},
                                                           {"ios", RuntimePlatform::IPhonePlayer},
                                                           {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                                                           {"other", RuntimePlatform::Other},
                                                           {"", RuntimePlatform::Other},
                                                           {"windows", RuntimePlatform::Other}};
  for (auto [name, want] : cases) EXPECT_EQ(platform::ParseRuntimePlatform(name), want) << name;
  // Capturing starts after the loop because "windows" in the table is logged too; only the
  // repeated call may count towards the single line.
  engine::LogCapture log;
  platform::ParseRuntimePlatform("windows");
  EXPECT_EQ(log.Lines().size(), 1u);
  Settings s;
  // With no keys set, both readers still give usable values. Setting the keys afterwards shows
  // that the stored values take precedence.
  EXPECT_EQ(platform::RuntimePlatformFrom(s), RuntimePlatform::Other);
  EXPECT_EQ(platform::ApplicationIdentifierFrom(s), "com.stylestudio.dressupbattle");
  s.Set("platform", "iphone");
  s.Set("appIdentifier", "com.example.other");
  EXPECT_EQ(platform::RuntimePlatformFrom(s), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(platform::ApplicationIdentifierFrom(s), "com.example.other");
}

}  // namespace
