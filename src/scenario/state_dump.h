#pragma once
// The runner's dump: one JSON object describing what a player (and a tester) can observe.
// Areas may add their own sections (e.g. "ads") with AddDumpSection.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/world.h"

namespace scenario {

nlohmann::json DumpState(engine::World& world);
// The dump as indented JSON text. Bytes that are not UTF-8 (a stored name, a label made from
// a damaged file) come out as U+FFFD instead of stopping the dump.
std::string DumpStateText(engine::World& world);
// Adds a section `name` to every dump, filled by `fill` at dump time.
void AddDumpSection(const std::string& name, std::function<nlohmann::json()> fill);
// The plain value fields of the first live component of a class (for expect-field).
bool ReadField(engine::World& world, const std::string& cls, const std::string& field, std::string& value);

}  // namespace scenario
