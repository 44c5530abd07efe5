/*
 * Creates tweens and sequences, steps the free ones on each Update and kills them by target or by
 * owner. New ones come from pools and are entered in _active by Track, which also records the
 * owner in force at that moment. Killing only marks a tween dead and raises _garbage; Compact
 * later closes the gaps in the list and returns dead tweens to their pools. Compact does nothing
 * while _busy is above zero, so a tween whose step is still on the call stack is not released.
 */
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <exception>

#include "platform/Log.h"

namespace skyrend {
namespace {

void RequireDuration(float duration) {
  // Written as a negated comparison so that NaN, which fails every ordered comparison, is refused
  // too.
  if (!(duration >= 0.0f) || !std::isfinite(duration)) throw ArgumentOutOfRangeError("duration");
}

}  // namespace

Tween& TweenManager::Jump(InlineFunction<glm::vec3()> getter, InlineFunction<void(glm::vec3)> setter,
                          glm::vec3 endPosition, float jumpPower, int numJumps, float duration) {
  if (!getter) throw ArgumentNullError("getter");
  if (!setter) throw ArgumentNullError("setter");
  if (numJumps < 1) throw ArgumentOutOfRangeError("numJumps");
  if (!std::isfinite(jumpPower)) throw ArgumentOutOfRangeError("jumpPower");
  Tween& tween = Create(
      AnyTweenAccessor(std::in_place_type<TweenAccessor<glm::vec3>>, std::move(getter), std::move(setter)),
      Tween::Path::Jump, PackTweenValue(endPosition), duration);
  tween._jumpPower = jumpPower;
  tween._numJumps = numJumps;
  return tween;
}

Tween& TweenManager::BlendableColor(InlineFunction<glm::vec4()> getter,
                                    InlineFunction<void(glm::vec4)> setter, glm::vec4 endValue,
                                    float duration) {
  if (!getter) throw ArgumentNullError("getter");
  if (!setter) throw ArgumentNullError("setter");
  Tween& tween = Create(
      AnyTweenAccessor(std::in_place_type<TweenAccessor<glm::vec4>>, std::move(getter), std::move(setter)),
      Tween::Path::Blend, endValue, duration);
  try {
    tween.CaptureBlendChange();
  } catch (...) {
    tween.Die();  // a getter that fails now is the caller's error; leave nothing half made behind
    throw;
  }
  return tween;
}

TweenSequence& TweenManager::Sequence() {
  TweenSequence& sequence = _sequences.Acquire();
  Track(sequence);
  return sequence;
}

Tween& TweenManager::Create(AnyTweenAccessor accessor, Tween::Path path, glm::vec4 endValue, float duration) {
  // Checked before a slot is taken, so a bad duration leaves nothing behind.
  RequireDuration(duration);
  Tween& tween = _tweens.Acquire();
  tween.Configure(std::move(accessor), path, endValue, duration);
  Track(tween);
  return tween;
}

TweenOwner TweenManager::CurrentOwner() const {
  // An acting key takes precedence over the current owner. Without a resolver the owner is given
  // just the key, with no names for error reports.
  if (_actingKey) {
    if (_resolveActing) return _resolveActing(_actingKey);
    TweenOwner o;
    o.key = _actingKey;
    return o;
  }
  return _currentOwner;
}

void TweenManager::Track(TweenBase& tween) {
  tween._manager = this;
  tween._owner = CurrentOwner();
  _active.push_back(&tween);
}

void TweenManager::Update(float gameDeltaTime) {
  if (_busy > 0) {
    Log::Error("TweenManager::Update called from inside a tween; ignored");
    return;
  }
  if (!(gameDeltaTime >= 0.0f) || !std::isfinite(gameDeltaTime))
    throw ArgumentOutOfRangeError("gameDeltaTime");
  // Tweens killed between updates are released before the loop starts.
  Compact();
  {
    Busy busy(*this);
    const std::size_t count = _active.size();  // tweens made during this update wait for the next
    // Walked by index because callbacks can add tweens, and the list may then reallocate.
    for (std::size_t i = 0; i < count; ++i) {
      TweenBase* tween = _active[i];
      if (!tween || tween->_dead) continue;
      try {
        tween->StepRoot(gameDeltaTime);
      } catch (const std::exception& e) {
        tween->Fault("step", e.what());
      } catch (...) {
        tween->Fault("step", "unknown error");
      }
    }
  }
  Compact();
}

int TweenManager::KillTarget(const void* key, bool complete) {
  if (!key) return 0;  // untargeted tweens are not a group
  int killed = 0;
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenBase* tween = _active[i];
    if (!tween || tween->_dead) continue;
    // A match ends the search in this branch: killing a sequence takes its children with it, and
    // they are not counted separately. With complete set, a tween that is being stepped is only
    // asked to finish, yet it still counts.
    if (tween->_target == key) {
      tween->Kill(complete);
      ++killed;
    } else {
      killed += KillNested(*tween, key, complete);
    }
  }
  return killed;
}

int TweenManager::KillNested(TweenBase& parent, const void* key, bool complete) {
  int killed = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    TweenBase* child = parent.Child(i);
    if (!child || child->_dead) continue;
    if (child->_target == key) {
      child->Kill(complete);
      ++killed;
    } else {
      killed += KillNested(*child, key, complete);
    }
  }
  return killed;
}

int TweenManager::KillOwner(const void* key) {
  if (!key) return 0;
  int killed = 0;
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenBase* tween = _active[i];
    if (!tween || tween->_dead) continue;
    if (tween->_owner.key == key) {
      // The silent death drops OnKill for the tween and its children, even for children that
      // belong to another owner.
      tween->Die(true);
      ++killed;
    } else {
      killed += KillNestedOwned(*tween, key);
    }
  }
  return killed;
}

int TweenManager::KillNestedOwned(TweenBase& parent, const void* key) {
  int killed = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    TweenBase* child = parent.Child(i);
    if (!child || child->_dead) continue;
    if (child->_owner.key == key) {
      child->Die(true);
      ++killed;
    } else {
      killed += KillNestedOwned(*child, key);
    }
  }
  return killed;
}

void TweenManager::KillAll() {
  // Tweens made by OnKill handlers land past this count and stay alive.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenBase* tween = _active[i];
    if (tween && !tween->_dead) tween->Die();
  }
}

// Only entries of _active are counted, without looking into children, so a sequence adds one for
// itself.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (const TweenBase* tween : _active) {
    if (tween && !tween->_dead) ++count;
  }
  return count;
}

void TweenManager::Detach(const TweenBase& tween) {
  for (std::size_t i = _active.size(); i-- > 0;) {
    if (_active[i] == &tween) {
      // The entry is nulled, not erased, so loops that walk _active by index keep their place. The
      // search starts at the end, where Track puts new tweens.
      _active[i] = nullptr;
      break;
    }
  }
  _garbage = true;
}

TweenBase* TweenManager::Resolve(TweenKind kind, std::uint32_t index, std::uint32_t generation) const {
  TweenBase* tween = nullptr;
  if (kind == TweenKind::Tween) {
    tween = _tweens.Find(index);
  } else {
    tween = _sequences.Find(index);
  }
  // The slot may by now hold another tween, which the generation reveals; a dead tween that has
  // not been swept yet is refused by its flag.
  if (!tween || tween->_generation != generation || tween->_dead) return nullptr;
  return tween;
}

void TweenManager::Compact() {
  if (!_garbage || _busy > 0) return;
  _garbage = false;
  std::size_t kept = 0;
  for (TweenBase* tween : _active) {
    if (!tween) continue;
    if (tween->_dead) {
      Release(*tween);
      continue;
    }
    // Live entries slide down over the gaps and keep their order: A, null, C becomes A, C.
    _active[kept++] = tween;
  }
  _active.resize(kept);
}

void TweenManager::Release(TweenBase& tween) {
  // Children are released first, while they can still be reached through the parent.
  for (std::size_t i = 0; i < tween.ChildCount(); ++i) {
    if (TweenBase* child = tween.Child(i)) Release(*child);
  }
  if (tween._kind == TweenKind::Tween) {
    _tweens.Release(static_cast<Tween&>(tween));
  } else {
    _sequences.Release(static_cast<TweenSequence&>(tween));
  }
}

}  // namespace skyrend
