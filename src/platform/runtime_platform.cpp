/*
 * Turns settings text into a platform value and an application identifier. Nothing is cached: each
 * call reads the settings again, so a changed value takes effect at once.
 */
#include "platform/runtime_platform.h"

#include "engine/log.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace platform {

RuntimePlatform ParseRuntimePlatform(std::string_view name) {
  std::string lower;
  // Folds ASCII letters only, so the result does not depend on the locale.
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "android") return RuntimePlatform::Android;
  if (lower == "iphone" || lower == "ios" || lower == "iphoneplayer") return RuntimePlatform::IPhonePlayer;
  if (!lower.empty() && lower != "other")
    engine::Log("Settings: unknown platform '" + std::string(name) + "', using other");
  return RuntimePlatform::Other;
}

RuntimePlatform RuntimePlatformFrom(const Settings& settings) {
  return ParseRuntimePlatform(settings.Get("platform", "other"));
}

std::string ApplicationIdentifierFrom(const Settings& settings) {
  // The default covers only an absent key; a key set to empty text yields an empty identifier.
  return settings.Get("appIdentifier", std::string(kDefaultApplicationIdentifier));
}

RuntimePlatform CurrentRuntimePlatform() { return RuntimePlatformFrom(Services::GetSettings()); }
std::string ApplicationIdentifier() { return ApplicationIdentifierFrom(Services::GetSettings()); }

}  // namespace platform
