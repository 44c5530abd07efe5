#pragma once
// Routines are C++20 coroutines owned by a scene object and stepped by the World once per frame (or per
// physics step for WaitForPhysicsStep). A routine's body is written as
//   Routine Fade() { co_await WaitForSeconds(0.5f); ... }
// and started with Behaviour::StartRoutine(Fade()), which runs its first step at once.
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include "platform/scene/Coroutine.h"

namespace skyrend {

class RoutineScheduler;

enum class RoutineWait { None, Frame, PhysicsStep, Seconds, Predicate, Poll };

// A routine waiting on some object's state without allocating: the awaitable copies a small trivially
// copyable state into the promise and names a function that tells when it is done.
struct RoutinePoll {
  bool (*done)(const void* state) = nullptr;
  alignas(void*) unsigned char state[48] = {};
};

struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    long long afterFrame = 0;
    std::function<bool()> predicate;
    RoutinePoll poll;
    std::exception_ptr error;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }
  Handle Release() { return std::exchange(_h, {}); }
  explicit operator bool() const { return static_cast<bool>(_h); }

 private:
  Handle _h;
};

// --- awaitables -------------------------------------------------------------------------------------------

double RoutineSchedulerGameTime(const RoutineScheduler* s);
long long RoutineSchedulerFrame(const RoutineScheduler* s);

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Seconds;
    p.resumeAt = RoutineSchedulerGameTime(p.scheduler) + static_cast<double>(seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait::Frame;
    p.afterFrame = RoutineSchedulerFrame(p.scheduler);
  }
  void await_resume() const noexcept {}
};

struct WaitForPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::PhysicsStep; }
  void await_resume() const noexcept {}
};

// Resumes on the first routine step (from this frame's on) at which the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = RoutineWait::Predicate;
    p.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

// Waits until `done(state)` is true. An absent handle (isAbsent) waits one frame, as engines do.
template <class State>
struct WaitForPoll {
  static_assert(std::is_trivially_copyable_v<State> && sizeof(State) <= sizeof(RoutinePoll::state));
  State state;
  bool (*done)(const void*);
  bool absent = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    if (absent) {
      p.wait = RoutineWait::Frame;
      p.afterFrame = RoutineSchedulerFrame(p.scheduler);
      return;
    }
    p.wait = RoutineWait::Poll;
    p.poll.done = done;
    std::memcpy(p.poll.state, &state, sizeof(State));
  }
  void await_resume() const noexcept {}
};

// Waits until another routine has finished.
struct WaitForRoutine {
  RoutineHandle handle;
  const RoutineScheduler* scheduler;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace skyrend
