#pragma once
// A weak reference to a tween or sequence: a slot index plus the generation the slot had when the tween was
// made. Once the tween completes or is killed its slot's generation moves on, so every query through an old
// handle reads "gone" (false, 0) and every control is a no-op, even after the slot has been reused.
// A handle must not outlive the TweenManager that made it (both belong to the same world).
#include <cstdint>

#include "platform/tween/TweenKind.h"

namespace skyrend {

class TweenBase;
class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;

  // The tween exists: running, paused or waiting out its delay (a tween inside a sequence: while the
  // sequence runs and it was not dropped).
  bool IsActive() const;
  // Exists, is not paused (nor its sequence) and has not completed.
  bool IsPlaying() const;
  // Exists and has reached its end. A free tween is removed right after its completion callbacks, so this is
  // true inside those callbacks and for finished tweens inside a running sequence.
  bool IsComplete() const;
  // Completed or gone: what a routine waits for. An empty handle is done.
  bool IsDone() const;

  void Kill(bool complete = false) const;
  void Complete() const;
  void Pause() const;
  void Play() const;

  // Seconds into the tween's own timeline (its delay not counted), and its length; 0 for a gone tween.
  float Elapsed() const;
  float Duration() const;

  bool IsEmpty() const { return _manager == nullptr; }
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenBase;
  TweenHandle(TweenManager* manager, TweenKind kind, std::uint32_t index, std::uint32_t generation)
      : _manager(manager), _index(index), _generation(generation), _kind(kind) {}
  TweenBase* Resolve() const;

  TweenManager* _manager = nullptr;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
  TweenKind _kind = TweenKind::Tween;
};

}  // namespace skyrend
