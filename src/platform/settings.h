#pragma once
// The game's configuration: server and store addresses, ad identifiers, the runtime platform
// and the application identifier. Loaded from content/config/settings.json, then overridden
// by "key=value" pairs from the command line. Nested JSON objects and arrays are flattened
// into dotted keys: {"promo":{"feedUrl":"..."}} is "promo.feedUrl", arrays count from 0.
// Nothing secret lives here or in the code; the file holds public identifiers only.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Settings {
 public:
  // At start-up: merges the file's values over the current ones. False (one log line, values
  // unchanged) when the file is missing, not JSON or not an object.
  bool LoadFile(const std::filesystem::path& path);
  // Applies one "key=value" (value may be empty or contain "="). False, logged, when the text
  // has no "=" or an empty key.
  bool ApplyOverride(const std::string& keyValue);
  // Applies each override in order; later ones win.
  void ApplyOverrides(const std::vector<std::string>& keyValues);
  // Sets one value (tests, tools).
  void Set(const std::string& key, const std::string& value);

  // The value under key, or the default when absent.
  std::string Get(const std::string& key, const std::string& defaultValue = "") const;
  // The value as a 32-bit integer; the default when absent or not a whole number.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  bool Has(const std::string& key) const { return values.count(key) != 0; }
  // Every key, sorted (dumps).
  std::vector<std::string> Keys() const;

 private:
  std::map<std::string, std::string> values;
};

}  // namespace platform
