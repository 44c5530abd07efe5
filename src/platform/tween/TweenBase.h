#pragma once
// What a value tween and a sequence share: the clock, the delay, the target key, the callbacks and the life
// cycle (created -> started -> completed -> removed, or killed at any point).
//
// A tween that is free (not inside a sequence) is stepped by its TweenManager with game time. A tween placed
// in a sequence belongs to it: the sequence drives it on its own timeline, and controls on it (pause,
// complete) are refused, except Kill, which drops it from the sequence while the sequence goes on.
//
// Errors thrown by user code are contained here, so a broken callback never stops the frame: a one-shot
// callback (OnStart, OnComplete, OnKill, a sequence callback) that throws is logged and the tween carries on;
// a setter, getter, OnUpdate or link check that throws is logged and kills that tween (inside a sequence:
// drops it, the sequence goes on).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/BoundaryGuard.h"
#include "platform/InlineFunction.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenKind.h"
#include "platform/tween/TweenOwner.h"

namespace skyrend {

class TweenManager;
class TweenSequence;
template <class T>
class TweenPool;

class TweenBase {
 public:
  virtual ~TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;

  TweenHandle Handle() const;

  bool IsActive() const { return !_dead; }
  bool IsPlaying() const;
  bool IsComplete() const { return !_dead && _completed; }
  bool IsNested() const { return _parent != nullptr; }

  // Kill(true) completes first (end values set, completion callbacks run). OnKill runs either way.
  void Kill(bool complete = false);
  // Jumps to the end: end values set, every callback not yet run runs in timeline order, then it is removed.
  void Complete();
  void Pause();
  void Play();

  float Elapsed() const { return static_cast<float>(_elapsed); }
  float Duration() const { return static_cast<float>(_duration); }
  float Delay() const { return static_cast<float>(_delay); }
  const void* Target() const { return _target; }
  const TweenOwner& Owner() const { return _owner; }
  const std::string& Name() const { return _name; }

 protected:
  explicit TweenBase(TweenKind kind) : _kind(kind) {}
  TweenBase(TweenBase&&) = default;
  TweenBase& operator=(TweenBase&&) = default;

  void SetDelayValue(float seconds);

  // Called once when the tween starts (after its delay): captures start values.
  virtual void Begin() = 0;
  // Shows the state at a position of the tween's own timeline (0 .. Duration); atEnd means "the end is
  // reached", so every part must finish exactly.
  virtual void ApplyAt(double position, bool atEnd) = 0;
  virtual std::size_t ChildCount() const { return 0; }
  virtual TweenBase* Child(std::size_t) const { return nullptr; }

  // Moves to a time since this tween's slot began (its delay included).
  void GoTo(double time, bool atEnd);
  // Logs what threw and kills (or drops) this tween.
  void Fault(const char* what, const char* message);
  void Invoke(const std::function<void()>& callback, const char* what);
  // Where a failing callback is reported: the owner's type and object name when it has one.
  BoundarySite Site(std::string_view hook) const;
  // Removes the tween; a silent death (its owner is gone) runs no OnKill.
  void Die(bool silent = false);
  bool HasRun() const { return _started || _clock > 0.0; }
  std::string Describe() const;

  TweenManager* _manager = nullptr;
  TweenBase* _parent = nullptr;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
  TweenKind _kind;

  double _delay = 0.0;
  double _duration = 0.0;
  double _clock = 0.0;    // free tweens: game time received, delay included
  double _elapsed = 0.0;  // position on the own timeline

  const void* _target = nullptr;
  TweenOwner _owner;
  InlineFunction<bool()> _link;
  std::string _name;
  std::function<void()> _onStart;
  std::function<void()> _onUpdate;
  std::function<void()> _onComplete;
  std::function<void()> _onKill;

  bool _dead = false;
  bool _started = false;
  bool _completed = false;
  bool _paused = false;
  bool _stepping = false;           // a free tween whose step is on the stack
  bool _completeRequested = false;  // Complete() called from inside the own step
  bool _killPending = false;        // OnKill still to run after a kill

 private:
  friend class TweenManager;
  friend class TweenSequence;
  friend class TweenHandle;
  template <class T>
  friend class TweenPool;

  void StepRoot(double deltaTime);
  void Run(double time, bool atEnd);
  bool LinkAlive();
  void MarkDead();
  void RunKillCallbacks();
  void DropKillCallbacks();
  const TweenBase& Root() const;
  TweenBase& Root();
};

}  // namespace skyrend
