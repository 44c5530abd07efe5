/*
 * Forwards queries and controls to the tween behind the handle after looking it up in the manager.
 * When the lookup fails, controls do nothing and queries give false or 0, except IsDone, which
 * gives true.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenManager.h"

namespace skyrend {

// The pointer is looked up on each call and not kept, since the tween may end between two calls.
TweenBase* TweenHandle::Resolve() const {
  return _manager ? _manager->Resolve(_kind, _index, _generation) : nullptr;
}

bool TweenHandle::IsActive() const {
  return Resolve() != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const TweenBase* t = Resolve();
  return t && t->IsPlaying();
}

bool TweenHandle::IsComplete() const {
  const TweenBase* t = Resolve();
  return t && t->IsComplete();
}

bool TweenHandle::IsDone() const {
  const TweenBase* t = Resolve();
  return !t || t->IsComplete();
}

void TweenHandle::Kill(bool complete) const {
  if (TweenBase* t = Resolve()) t->Kill(complete);
}

void TweenHandle::Complete() const {
  if (TweenBase* t = Resolve()) t->Complete();
}

void TweenHandle::Pause() const {
  if (TweenBase* t = Resolve()) t->Pause();
}

void TweenHandle::Play() const {
  if (TweenBase* t = Resolve()) t->Play();
}

float TweenHandle::Elapsed() const {
  const TweenBase* t = Resolve();
  return t ? t->Elapsed() : 0.0f;
}

float TweenHandle::Duration() const {
  const TweenBase* t = Resolve();
  return t ? t->Duration() : 0.0f;
}

}  // namespace skyrend
