#pragma once
// Helpers for the makeup scenarios: read where tools, tips and face colliders are from a
// dump's "makeup" section (so drags aim at the real layout), and write drag commands that
// move a tool so its tip travels between screen points.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace makeuptest {

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }

inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json() : j;
}

// j[key], or null when j is no object or lacks the key (a dump missing a section).
inline const nlohmann::json& At(const nlohmann::json& j, const std::string& key) {
  static const nlohmann::json none;
  return j.is_object() && j.contains(key) ? j[key] : none;
}
inline const nlohmann::json& At(const nlohmann::json& j, size_t i) {
  static const nlohmann::json none;
  return j.is_array() && i < j.size() ? j[i] : none;
}

inline Pt ToPt(const nlohmann::json& a) {
  return a.is_array() && a.size() == 2 && a[0].is_number() && a[1].is_number()
             ? Pt{a[0].get<double>(), a[1].get<double>()}
             : Pt{};
}

// A tool in the dump: its screen centre (where the tests press it) and its tip.
struct Tool {
  Pt centre, tip;
  // Where the pointer must be (pressed at the centre) for the tip to be at `tipAt`.
  Pt PointerFor(Pt tipAt) const { return tipAt - (tip - centre); }
};

// The tool whose path ends with `name` (e.g. "LipstickTool1").
inline std::optional<Tool> FindTool(const nlohmann::json& dump, const std::string& name) {
  for (const auto& t : At(At(dump, "makeup"), "tools")) {
    const std::string path = At(t, "path").is_string() ? At(t, "path").get<std::string>() : "";
    if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
        (path.size() == name.size() || path[path.size() - name.size() - 1] == '/'))
      return Tool{ToPt(At(t, "screen")), ToPt(At(t, "tip"))};
  }
  return std::nullopt;
}

// A face collider in the dump, in screen pixels and in world units.
struct Box {
  Pt screen, screenSize, world, worldSize;
  bool ContainsWorld(Pt p, double slack = 1e-3) const {
    return std::fabs(p.x - world.x) <= worldSize.x / 2 + slack && std::fabs(p.y - world.y) <= worldSize.y / 2 + slack;
  }
};

inline std::optional<Box> FindCollider(const nlohmann::json& dump, const std::string& tag) {
  for (const auto& c : At(At(dump, "makeup"), "colliders"))
    if (At(c, "tag") == tag)
      return Box{ToPt(At(c, "screen")), ToPt(At(c, "screenSize")), ToPt(At(c, "center")), ToPt(At(c, "size"))};
  return std::nullopt;
}

// "drag" moving the pointer from `a` to `b` over `seconds`; `hold` keeps it pressed.
inline std::string Drag(Pt a, Pt b, double seconds, bool hold) {
  char line[160];
  std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f %.3f%s\n", a.x, a.y, b.x, b.y, seconds,
                hold ? " hold" : "");
  return line;
}

// The pieces of one kind the painter holds in a dump ("lipstick", "blushes", ...).
inline const nlohmann::json& Pieces(const nlohmann::json& dump, const std::string& kind) {
  return At(At(At(At(dump, "makeup"), "painter"), "pieces"), kind);
}

// The dumped state of item `index` of a makeup list ("lipsticks", "blushes", ...).
inline const nlohmann::json& Item(const nlohmann::json& dump, const std::string& list, int index) {
  return At(At(At(At(dump, "makeup"), "items"), list), static_cast<size_t>(index));
}

}  // namespace makeuptest
