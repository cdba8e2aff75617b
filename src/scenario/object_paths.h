#pragma once
// Names scene objects the way scenario scripts and dumps do: names joined by "/" from the
// root; among siblings of one name the first keeps it bare, the second is "name#1", ...
#include <string>
#include <vector>

#include "engine/world.h"

namespace scenario {

std::string PathOf(const engine::GameObject* obj);
// Every object active in hierarchy, in tree order.
std::vector<engine::GameObject*> ActiveObjects(engine::World& world);
struct ObjectPath {
  engine::GameObject* object;
  std::string path;  // as PathOf gives it
};
// Every object active in hierarchy with its path, in tree order, made in one walk.
std::vector<ObjectPath> ActiveObjectPaths(engine::World& world);
// Finds an active object by full path, by a bare name unique among active objects, by a
// unique path suffix ("Panel/PlayBtn"), or by "label text" of an active button. Null and a
// reason when nothing (or more than one thing) matches.
engine::GameObject* Resolve(engine::World& world, const std::string& target, std::string& why);
// The text shown by an object: its own label or input field, else its first label below.
bool TextOf(const engine::GameObject* obj, std::string& text);

}  // namespace scenario
