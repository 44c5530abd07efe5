#pragma once
// A tween of one value of a live object or component, read and written through a handle that is checked on
// every step: a tween that outlives its target through a missed kill never writes. Its target is the object
// or component, so it dies with it.
#include "platform/scene/Handle.h"
#include "platform/scene/World.h"

namespace skyrend {

template <class T, class Target, class Get, class Set>
Tween& HandleTween(Target& target, T end, float duration, Get get, Set set) {
  Handle<Target> h(&target);
  return target.GetWorld()
      .Tweens()
      .template To<T>([h, get]() { return get(h.Ref()); }, [h, set](T v) { set(h.Ref(), v); }, end, duration)
      .SetTarget(&target)
      .SetLink([h] { return static_cast<bool>(h); });
}

}  // namespace skyrend
