#pragma once
// Owns and steps every tween and sequence of one world. The frame loop calls Update with the game (scaled)
// frame time; the engine calls KillTarget when an object or component is destroyed, so no tween touches it
// afterwards.
//
// Stepping allocates nothing: tweens live in pooled slots and are reused. What a tween captures in its
// getter, setter and callbacks is allocated when it is made.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Errors.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPool.h"
#include "platform/tween/TweenSequence.h"

namespace skyrend {

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A tween of a float, vec2, vec3, vec4 (colours: r, g, b, a) or quaternion to endValue over duration
  // seconds. Quaternions turn the shortest way. It starts on the next Update.
  // Throws ArgumentNullError("getter"/"setter") and ArgumentOutOfRangeError("duration") for a negative one.
  template <TweenValue T>
  Tween& To(std::type_identity_t<InlineFunction<T()>> getter,
            std::type_identity_t<InlineFunction<void(T)>> setter, T endValue, float duration) {
    if (!getter) throw ArgumentNullError("getter");
    if (!setter) throw ArgumentNullError("setter");
    return Create(
        AnyTweenAccessor(std::in_place_type<TweenAccessor<T>>, std::move(getter), std::move(setter)),
        Tween::Path::Plain, PackTweenValue(endValue), duration);
  }

  // Moves a position to endPosition along numJumps hops: x, y and z go there along the ease, and every hop
  // adds a parabola peaking jumpPower above that line halfway through the hop.
  // Throws ArgumentOutOfRangeError("numJumps") below 1.
  Tween& Jump(InlineFunction<glm::vec3()> getter, InlineFunction<void(glm::vec3)> setter,
              glm::vec3 endPosition, float jumpPower, int numJumps, float duration);

  // A colour tween that adds its change to the colour instead of setting it, so several of them on one colour
  // (and direct changes made meanwhile) add up instead of overwriting each other. The change (endValue minus
  // the colour) is measured here, when the tween is made.
  Tween& BlendableColor(InlineFunction<glm::vec4()> getter, InlineFunction<void(glm::vec4)> setter,
                        glm::vec4 endValue, float duration);

  TweenSequence& Sequence();

  // Steps every running free tween by the game frame time. Tweens made during the update start on the next
  // one. Throws ArgumentOutOfRangeError("gameDeltaTime") for a negative or non-finite time.
  void Update(float gameDeltaTime);
  // Kills every tween whose target key is key: free tweens and sequences with that target, and tweens or
  // sequences inside sequences (which are dropped while their sequence goes on). Returns how many.
  int KillTarget(const void* key, bool complete = false);
  void KillAll();
  // Kills, without any callback, every tween and sequence owned by key (also inside sequences). The engine
  // calls it when a component is destroyed. Returns how many.
  int KillOwner(const void* key);

  // The owner that tweens made from now on get (see TweenOwner.h); the previous one comes back at the end of
  // the scope. The engine opens one around the game code it calls.
  class OwnerScope {
   public:
    OwnerScope(TweenManager& manager, const TweenOwner& owner)
        : _manager(manager),
          _previous(std::exchange(manager._currentOwner, owner)),
          _previousActing(std::exchange(manager._actingKey, nullptr)) {}
    ~OwnerScope() {
      _manager._currentOwner = _previous;
      _manager._actingKey = _previousActing;
    }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    TweenManager& _manager;
    TweenOwner _previous;
    const void* _previousActing;
  };
  // The owner a tween made now would get.
  TweenOwner CurrentOwner() const;
  // The engine's cheap form of a scope, opened around every hook it calls: only the owner's key is set, and
  // `resolve` (given once by the engine) names it when a tween is actually made. One pointer in and out,
  // because most hooks start no tween. Returns the previous key.
  const void* ExchangeActingKey(const void* key) { return std::exchange(_actingKey, key); }
  void SetActingResolver(TweenOwner (*resolve)(const void* key)) { _resolveActing = resolve; }
  // Free tweens and sequences that are alive (tweens inside sequences are not counted).
  int ActiveCount() const;

 private:
  friend class TweenBase;
  friend class TweenHandle;
  friend class TweenSequence;

  // Marks user code or a step on the stack.
  struct Busy {
    explicit Busy(TweenManager& m) : manager(m) { ++manager._busy; }
    ~Busy() { --manager._busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    TweenManager& manager;
  };

  Tween& Create(AnyTweenAccessor accessor, Tween::Path path, glm::vec4 endValue, float duration);
  void Track(TweenBase& tween);
  // The tween now belongs to a sequence.
  void Detach(const TweenBase& tween);
  TweenBase* Resolve(TweenKind kind, std::uint32_t index, std::uint32_t generation) const;
  int KillNested(TweenBase& parent, const void* key, bool complete);
  int KillNestedOwned(TweenBase& parent, const void* key);
  void Compact();
  void Release(TweenBase& tween);

  TweenPool<Tween> _tweens;
  TweenPool<TweenSequence> _sequences;
  std::vector<TweenBase*> _active;  // free tweens in creation order; null where one was placed in a sequence
  TweenOwner _currentOwner;
  const void* _actingKey = nullptr;  // wins over _currentOwner while set
  TweenOwner (*_resolveActing)(const void* key) = nullptr;
  int _busy = 0;  // user code or a step is on the stack: no slot may be released
  bool _garbage = false;
};

}  // namespace skyrend
