#pragma once
// The callback a "BuyItem" rewarded ad runs: parameterless, no result. It is bound to the
// component that asked for it and held weakly, so once that component is destroyed (its scene
// unloaded) the callback reads as unset and running it does nothing.
#include <functional>
#include <utility>

#include "engine/component.h"

namespace game {

class RewardMethod {
 public:
  RewardMethod() = default;
  RewardMethod(std::nullptr_t) {}
  // `fn` runs only while `owner` is alive.
  RewardMethod(const engine::Component* by, std::function<void()> call) : owner(by), fn(std::move(call)) {}
  // Binds a member operation of `owner`: RewardMethod::Bind(this, &ContentButtonScript::UnlockItemByAd).
  template <class T>
  static RewardMethod Bind(T* owner, void (T::*method)()) {
    return RewardMethod(owner, [owner, method] { (owner->*method)(); });
  }

  // True while a callback is set and its owner is alive.
  bool IsSet() const { return fn && owner.Get() != nullptr; }
  explicit operator bool() const { return IsSet(); }
  // Runs the callback when it is set; otherwise does nothing.
  void operator()() const {
    if (!IsSet()) return;
    auto keep = fn;  // the callback may replace this very RewardMethod
    keep();
  }

 private:
  engine::Ref<engine::Component> owner;
  std::function<void()> fn;
};

}  // namespace game
