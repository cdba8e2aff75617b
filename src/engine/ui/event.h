#pragma once
// A click-style event: listeners are called in the order they were added. Dispatch runs over
// a copy, so a listener may add or remove listeners of the very event being dispatched.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for RemoveListener. A listener that captures a component should hold a Ref
  // to it and check it, since the event may outlive what it calls.
  int AddListener(Listener fn) {
    listeners.emplace_back(++lastId, std::move(fn));
    return lastId;
  }
  // An id that is not there is ignored; safe from inside a listener.
  void RemoveListener(int id) {
    std::erase_if(listeners, [&](auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  int Count() const { return static_cast<int>(listeners.size()); }
  // Calls every listener there was when the dispatch began, in the order they were added.
  void Invoke(Args... args) const {
    auto copy = listeners;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners;
  int lastId = 0;
};

}  // namespace engine
