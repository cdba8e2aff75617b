/*
 * Gives every Object a slot in one shared table. Construction reuses the most recently freed slot
 * or appends one, and Resolve returns an object only when the handle's generation equals the
 * slot's.
 */
#include "engine/object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> freeList;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  generation = t.slots[index].generation;
}

Object::Object(const Object&) : Object() {}
Object& Object::operator=(const Object&) { return *this; }

Object::~Object() {
  Table& t = table();
  t.slots[index].object = nullptr;
  // Retires old handles before the slot is reused: after (5, 1) is destroyed, the next occupant is
  // (5, 2) and (5, 1) resolves to null.
  t.slots[index].generation++;
  t.freeList.push_back(index);
}

Object* handles::Resolve(uint32_t index, uint32_t generation) {
  Table& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
