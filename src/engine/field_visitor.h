#pragma once
// Field reflection: a component lists its fields once in Reflect(); the runner's dump reads
// the plain values and template copies rewrite the references that point inside the template.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace engine {

// What a component's Reflect hands each field to: the state dump reads them, template copies
// rewrite the references. A visitor may change a value, so Reflect passes the fields themselves.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // A plain value field; the dump shows it as fields.<Class>.<name>.
  virtual void Int(const char* name, int& value) = 0;
  virtual void Float(const char* name, float& value) = 0;
  virtual void Bool(const char* name, bool& value) = 0;
  virtual void String(const char* name, std::string& value) = 0;
  // A reference field: (index, generation) of any object; visitors may rewrite it.
  virtual void Handle(const char* name, uint32_t& index, uint32_t& generation) = 0;

  // An enum field, shown as its number.
  template <class E>
  void Enum(const char* name, E& value) {
    int v = static_cast<int>(value);
    Int(name, v);
    value = static_cast<E>(v);
  }
  // A Ref field (and below, a list of them): copies of a template remap it.
  template <class T>
  void Reference(const char* name, Ref<T>& ref) {
    uint32_t i = ref.RawIndex(), g = ref.RawGeneration();
    Handle(name, i, g);
    ref = Ref<T>::FromRaw(i, g);
  }
  template <class T>
  void References(const char* name, std::vector<Ref<T>>& refs) {
    for (auto& r : refs) Reference(name, r);
  }
};

}  // namespace engine
