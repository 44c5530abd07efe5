#pragma once
// Small helpers for the tween tests: a value with getter/setter lambdas, a frame stepper with a clock that
// callbacks can read, and a log of named events with the time they happened.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace skyrend::tweentest {

template <class T>
struct Prop {
  T value{};
  std::function<T()> Getter() {
    return [this] { return value; };
  }
  std::function<void(T)> Setter() {
    return [this](T v) { value = v; };
  }
};

class Stepper {
 public:
  explicit Stepper(TweenManager& manager, float frame = 0.001f) : _manager(manager), _frame(frame) {}

  // One frame; the clock moves first, so callbacks see the time at the end of the frame they fire in.
  void Step(float dt) {
    _now += static_cast<double>(dt);
    _manager.Update(dt);
  }
  // Steps whole frames until the clock has advanced by seconds.
  void For(double seconds) {
    const double target = _now + seconds;
    while (_now + _frame * 0.5 < target) Step(_frame);
  }
  // Steps until the handle is done; returns the clock then (or the limit).
  double UntilDone(const TweenHandle& handle, double limit = 100.0) {
    while (!handle.IsDone() && _now < limit) Step(_frame);
    return _now;
  }
  double Now() const { return _now; }
  float Frame() const { return _frame; }

 private:
  TweenManager& _manager;
  float _frame;
  double _now = 0.0;
};

class EventLog {
 public:
  explicit EventLog(const Stepper& clock) : _clock(clock) {}
  std::function<void()> Mark(std::string name) {
    return [this, name = std::move(name)] { _events.emplace_back(name, _clock.Now()); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : _events) names.push_back(e.first);
    return names;
  }
  // Time of the first event with that name, or -1.
  double TimeOf(const std::string& name) const {
    for (const auto& e : _events) {
      if (e.first == name) return e.second;
    }
    return -1.0;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : _events) n += e.first == name;
    return n;
  }

 private:
  const Stepper& _clock;
  std::vector<std::pair<std::string, double>> _events;
};

}  // namespace skyrend::tweentest
