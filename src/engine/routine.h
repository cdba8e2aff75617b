#pragma once
// Routines: timed sequences written as C++20 coroutines returning Routine.
//
//   Routine Blink() {
//     for (;;) { light->SetActive(true); co_await WaitForSeconds(0.5f); ... }
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first co_await inside the call that creates it, so
// flags its first step sets are already set when StartCoroutine returns. Every wait gives
// control back until at least the next frame (a wait of 0 or less included), so a routine
// that waits in a loop never hangs a frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a suspended routine waits for; the scheduler reads it. Game code makes waits with the
// functions at the end of this file, never by hand.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // game or real clock value to reach
  uint64_t notBeforeFrame = 0;      // resume no earlier than this frame
  std::function<bool()> condition;  // Until: checked once per frame
  uint64_t serial = 0;              // scheduler phase in which the wait began
};

namespace detail {
// Counts the scheduler's resume phases; a wait never resumes in the phase it began in.
extern uint64_t phaseSerial;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }  // StartCoroutine runs it
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle) handle.destroy();
  }
  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle, {}); }

 private:
  Handle handle;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// The awaitable behind every wait: records what the routine waits for, then suspends.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = std::move(state);
    Stamp(h.promise().wait);
  }
  void await_resume() const noexcept {}
  static void Stamp(WaitState& w);  // fills the clock values at the moment of waiting
};

// Waits `seconds` of game time (scaled by the time scale).
WaitAwaiter WaitForSeconds(float seconds);
// Waits `seconds` of real time (ignores the time scale).
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Waits until the next frame's routine step.
WaitAwaiter NextFrame();
// Waits until the end of the current frame (after drawing and the GUI pass).
WaitAwaiter WaitForEndOfFrame();
// What WaitUntil builds on; call WaitUntil, which checks what the condition captures.
WaitAwaiter WaitUntilFunction(std::function<bool()> condition);
// Waits until `condition` is true, checked once per frame (at the earliest next frame).
// Why the restriction: g++ 12 may destroy temporaries of a co_await expression twice, so a
// condition may capture only trivially destructible values (pointers, Refs, numbers) -
// hold shared state in a local of the routine and capture a pointer to it.
template <class F>
WaitAwaiter WaitUntil(F condition) {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil: capture pointers or Refs, not shared_ptr/std::string/std::function");
  return WaitUntilFunction(std::function<bool()>(condition));
}

}  // namespace engine
