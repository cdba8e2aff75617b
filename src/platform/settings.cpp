/*
 * Keeps settings as a flat map from dotted key to text. LoadFile parses JSON and flattens it into
 * that map, overrides write to the same map, and the getters convert on reading. The last writer
 * of a key wins, so overrides must be applied after the file is loaded.
 */
#include "platform/settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Recurses down to the scalars and stores each under its path: {"a":{"b":[true,null,7]}} gives
// "a.b.0" = "1" and "a.b.2" = "7". Null stores nothing, and neither does an empty object or array.
void Flatten(const json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
  auto child = [&](const std::string& k) { return prefix.empty() ? k : prefix + "." + k; };
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) Flatten(it.value(), child(it.key()), out);
  } else if (node.is_array()) {
    for (size_t i = 0; i < node.size(); ++i) Flatten(node[i], child(std::to_string(i)), out);
  } else if (node.is_string()) {
    out[prefix] = node.get<std::string>();
  } else if (node.is_boolean()) {
    out[prefix] = node.get<bool>() ? "1" : "0";
  } else if (node.is_number_integer()) {
    out[prefix] = node.dump();
  } else if (node.is_number_float()) {
    out[prefix] = node.dump();
  }
  // null: no value.
}

}  // namespace

bool Settings::LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::ifstream in;
  // Opening a directory as a stream can succeed on Linux, so the type is checked first; ec keeps
  // that check from throwing.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    engine::Log("Settings: cannot read " + path.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log("Settings: " + path.string() + " is not a JSON object; using defaults");
    return false;
  }
  std::map<std::string, std::string> loaded;
  Flatten(doc, "", loaded);
  // Merges key by key, so keys the file does not mention keep their current values.
  for (auto& [k, v] : loaded) values[k] = std::move(v);
  return true;
}

bool Settings::ApplyOverride(const std::string& keyValue) {
  size_t eq = keyValue.find('=');
  if (eq == std::string::npos || eq == 0) {
    engine::Log("Settings: ignored override '" + keyValue + "' (expected key=value)");
    return false;
  }
  // Splits at the first "=" only: "a=b=c" sets "a" to "b=c". Blanks around either part are kept.
  values[keyValue.substr(0, eq)] = keyValue.substr(eq + 1);
  return true;
}

void Settings::ApplyOverrides(const std::vector<std::string>& keyValues) {
  for (const std::string& kv : keyValues) ApplyOverride(kv);
}

void Settings::Set(const std::string& key, const std::string& value) { values[key] = value; }

std::string Settings::Get(const std::string& key, const std::string& defaultValue) const {
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const std::string& s = it->second;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be consumed: "12px", "2.0", " 5" and "+5" give the default, as does
  // "3000000000", which overflows int.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return defaultValue;
  return v;
}

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& kv : values) keys.push_back(kv.first);
  return keys;
}

}  // namespace platform
