#pragma once
// Field reflection: a component lists its fields once in Reflect(); the runner's dump reads
// the plain values and template copies rewrite the references that point inside the template.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace engine {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Int(const char* name, int& value) = 0;
  virtual void Float(const char* name, float& value) = 0;
  virtual void Bool(const char* name, bool& value) = 0;
  virtual void String(const char* name, std::string& value) = 0;
  // A reference field: (index, generation) of any object; visitors may rewrite it.
  virtual void Handle(const char* name, uint32_t& index, uint32_t& generation) = 0;

  template <class E>
  void Enum(const char* name, E& value) {
    int v = static_cast<int>(value);
    Int(name, v);
    value = static_cast<E>(v);
  }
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
