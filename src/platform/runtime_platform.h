#pragma once
// Which device family the game believes it runs on, and its application identifier. The
// desktop build is "other" unless the "platform" setting says otherwise (store-link tests and
// demos set "platform=android").
#include <string>
#include <string_view>

namespace platform {

class Settings;

enum class RuntimePlatform { Android, IPhonePlayer, Other };

// "android" / "iphone" (also "ios", "iphoneplayer"), any case; anything else is Other, and a
// value that is neither empty nor "other" is logged.
RuntimePlatform ParseRuntimePlatform(std::string_view name);

// The platform named by the "platform" setting (default "other").
RuntimePlatform RuntimePlatformFrom(const Settings& settings);
// The application identifier (package name) from the "appIdentifier" setting.
std::string ApplicationIdentifierFrom(const Settings& settings);

// The same two, read from the process-wide settings (platform::Services).
RuntimePlatform CurrentRuntimePlatform();
std::string ApplicationIdentifier();

// Used when the settings name no application identifier.
inline constexpr std::string_view kDefaultApplicationIdentifier = "com.stylestudio.dressupbattle";

}  // namespace platform
