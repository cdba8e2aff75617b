#pragma once
// Handles. Every scene object and component is an Object registered in one handle table;
// a Ref<T> is an index plus a generation, so a reference to something destroyed reads as
// empty instead of dangling (destroying bumps the slot's generation).
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&);             // a copy gets its own identity
  Object& operator=(const Object&);  // identity is never assigned
  uint32_t HandleIndex() const { return index; }
  uint32_t HandleGeneration() const { return generation; }

 private:
  uint32_t index = 0;
  uint32_t generation = 0;
};

namespace handles {
// The live object at (index, generation), or null once it is gone.
Object* Resolve(uint32_t index, uint32_t generation);
}  // namespace handles

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* obj) {  // NOLINT: implicit like a pointer
    if (obj) {
      index = obj->HandleIndex();
      generation = obj->HandleGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : index(other.RawIndex()), generation(other.RawGeneration()) {}

  // The object, or null when it was destroyed (or never set).
  T* Get() const {
    if (index == 0) return nullptr;
    return dynamic_cast<T*>(handles::Resolve(index, generation));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsSet() const { return index != 0; }
  void Reset() { index = generation = 0; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.index == b.index && a.generation == b.generation; }
  uint32_t RawIndex() const { return index; }
  uint32_t RawGeneration() const { return generation; }
  static Ref FromRaw(uint32_t i, uint32_t g) {
    Ref r;
    r.index = i;
    r.generation = g;
    return r;
  }

 private:
  uint32_t index = 0;
  uint32_t generation = 0;
};

}  // namespace engine
