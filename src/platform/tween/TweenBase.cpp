/*
 * Runs the life cycle shared by tweens and sequences. The manager calls StepRoot on free tweens,
 * which advances the clock and goes through Run to GoTo; GoTo checks the link, starts the tween
 * once its delay has passed, applies the position and fires the callbacks. User code may kill the
 * tween on the way, so GoTo tests _dead again after calling out, and _stepping turns a Complete
 * made during a step into a request. Death only marks a tween; the manager releases it later.
 */
#include "platform/tween/TweenBase.h"

#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "platform/BoundaryGuard.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

// Passed together with atEnd, in which case GoTo takes _duration as the position, so the infinity
// never enters the arithmetic.
constexpr double Forever = std::numeric_limits<double>::infinity();

// A one-shot callback is moved out before it runs: it can then safely replace itself, and what it captured is
// released as soon as it is done.
std::function<void()> TakeOnce(std::function<void()>& slot) {
  std::function<void()> taken = std::move(slot);
  // A moved-from std::function has an unspecified state, so the slot is emptied explicitly.
  slot = nullptr;
  return taken;
}

}  // namespace

TweenHandle TweenBase::Handle() const {
  return TweenHandle(_manager, _kind, _index, _generation);
}

bool TweenBase::IsPlaying() const {
  return !_dead && !_completed && !Root()._paused;
}

void TweenBase::Kill(bool complete) {
  if (_dead) return;
  if (complete) {
    if (!_parent) {
      Complete();  // removes it once its completion callbacks have run
      return;
    }
    Complete();
  }
  Die();
}

void TweenBase::Complete() {
  if (_dead) return;
  if (!_parent) {
    if (_stepping) {
      _completeRequested = true;  // finished by the step that is running
      return;
    }
    Run(Forever, true);
    return;
  }
  if (_completed) return;
  TweenBase& root = Root();
  if (root._stepping) {
    Log::Warning("{}: cannot be completed while its sequence is being stepped", Describe());
    return;
  }
  TweenManager::Busy busy(*_manager);
  // While this is set, a Complete on the sequence made by one of the child's callbacks is only
  // recorded; it is carried out below, after the child has finished.
  root._stepping = true;
  GoTo(Forever, true);
  root._stepping = false;
  if (!root._dead && root._completeRequested) root.Run(Forever, true);
}

void TweenBase::Pause() {
  if (_dead) return;
  if (_parent) {
    Log::Warning("{}: pause its sequence instead", Describe());
    return;
  }
  _paused = true;
}

void TweenBase::Play() {
  if (_dead) return;
  if (_parent) {
    Log::Warning("{}: play its sequence instead", Describe());
    return;
  }
  _paused = false;
}

void TweenBase::SetDelayValue(float seconds) {
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) throw ArgumentOutOfRangeError("delay");
  if (_parent) throw InvalidOperationError("a tween's delay must be set before it is placed in a sequence");
  if (HasRun()) throw InvalidOperationError("a tween's delay must be set before it starts");
  _delay = seconds;
}

void TweenBase::StepRoot(double deltaTime) {
  if (_dead || _paused) return;
  TweenManager::OwnerScope owner(*_manager, _owner);  // tweens its callbacks make share its owner
  _clock += deltaTime;
  Run(_clock, false);
}

void TweenBase::Run(double time, bool atEnd) {
  struct Stepping {
    bool& flag;
    ~Stepping() { flag = false; }
  };
  TweenManager::Busy busy(*_manager);
  {
    _stepping = true;
    Stepping stepping{_stepping};
    GoTo(time, atEnd);
    // A callback may have asked for completion during the step. It is done here, once that GoTo
    // has returned, so one step never runs inside another.
    while (!_dead && _completeRequested && !_completed) {
      _completeRequested = false;
      GoTo(Forever, true);
    }
    _completeRequested = false;
  }
  if (!_dead && _completed) Die();
}

void TweenBase::GoTo(double time, bool atEnd) {
  if (_dead || _completed) return;
  if (_link && !LinkAlive()) {
    Die();
    return;
  }
  if (!_started) {
    // Completing skips what is left of the delay, but the start phase below still runs first.
    if (!atEnd && time < _delay) return;
    _started = true;
    Begin();
    if (_dead) return;
    Invoke(TakeOnce(_onStart), "OnStart");
    if (_dead) return;
  }
  // With a delay of 0.5 and a duration of 2, time 1 gives position 0.5, and time 2.5 or later
  // gives 2. A duration of 0 is reached as soon as the delay is over.
  const bool reached = atEnd || time - _delay >= _duration;
  const double position = reached ? _duration : std::max(0.0, time - _delay);
  _elapsed = position;
  ApplyAt(position, reached);
  if (_dead) return;
  // Called directly rather than through Invoke, which would log the error and let the tween carry
  // on.
  if (_onUpdate) {
    try {
      _onUpdate();
    } catch (const std::exception& e) {
      Fault("OnUpdate", e.what());
      return;
    } catch (...) {
      Fault("OnUpdate", "unknown error");
      return;
    }
    if (_dead) return;
  }
  if (reached) {
    _completed = true;
    Invoke(TakeOnce(_onComplete), "OnComplete");
  }
}

bool TweenBase::LinkAlive() {
  // Stays false when the check throws, so GoTo then kills the tween.
  bool alive = false;
  CallGuardedReporting([&] { alive = _link(); },
                       [&](std::string_view message) {
                         const std::string hook = fmt::format("{} link check", Describe());
                         ReportBoundaryError(Site(hook), message);
                       });
  return alive;
}

void TweenBase::Fault(const char* what, const char* message) {
  const std::string hook = fmt::format("{} {}", Describe(), what);
  ReportBoundaryError(Site(hook), message);
  Die();
}

void TweenBase::Invoke(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  TweenManager::Busy busy(*_manager);
  TweenManager::OwnerScope owner(*_manager, _owner);
  // The site is described only when the callback fails: a callback that runs costs no formatting.
  CallGuardedReporting([&] { callback(); },
                       [&](std::string_view message) {
                         const std::string hook = fmt::format("{} {}", Describe(), what);
                         ReportBoundaryError(Site(hook), message);
                       });
}

BoundarySite TweenBase::Site(std::string_view hook) const {
  BoundarySite site{hook, {}, {}};
  if (_owner) {
    site.typeName = _owner.typeName;
    if (_owner.objectName) site.objectName = *_owner.objectName;
  }
  return site;
}

void TweenBase::Die(bool silent) {
  if (_dead) return;
  TweenManager::Busy busy(*_manager);
  // The whole subtree is marked before a kill callback runs, so an OnKill handler that asks
  // through a handle finds all of it gone already.
  MarkDead();
  if (silent)
    DropKillCallbacks();
  else
    RunKillCallbacks();
  // Compact looks only at the manager's own list, so a child's death gives it nothing to sweep;
  // Release reaches children through their parent.
  if (!_parent) _manager->_garbage = true;
}

void TweenBase::MarkDead() {
  _dead = true;
  _killPending = true;
  ++_generation;  // every handle to it reads "gone" from now on
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    TweenBase* child = Child(i);
    if (child && !child->_dead) child->MarkDead();
  }
}

void TweenBase::RunKillCallbacks() {
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (TweenBase* child = Child(i)) child->RunKillCallbacks();
  }
  // A child killed earlier has this flag cleared already, so the death of its sequence does not
  // run its OnKill again.
  if (_killPending) {
    _killPending = false;
    Invoke(TakeOnce(_onKill), "OnKill");
  }
}

void TweenBase::DropKillCallbacks() {
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (TweenBase* child = Child(i)) child->DropKillCallbacks();
  }
  _killPending = false;
  _onKill = nullptr;
}

const TweenBase& TweenBase::Root() const {
  const TweenBase* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

TweenBase& TweenBase::Root() {
  TweenBase* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

std::string TweenBase::Describe() const {
  const char* kind = _kind == TweenKind::Sequence ? "sequence" : "tween";
  if (!_name.empty()) return fmt::format("{} '{}'", kind, _name);
  // An unnamed tween borrows the nearest named ancestor: inside a sequence named Intro it reads
  // "tween in 'Intro'".
  for (const TweenBase* p = _parent; p; p = p->_parent) {
    if (!p->_name.empty()) return fmt::format("{} in '{}'", kind, p->_name);
  }
  return kind;
}

}  // namespace skyrend
