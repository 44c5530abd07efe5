#pragma once
// The options every tween kind offers, returning the concrete kind so that calls chain:
// manager.To(...).SetEase(Ease::InCubic).SetDelay(0.2f).OnComplete(...).
#include <functional>
#include <string>
#include <utility>

#include "platform/tween/TweenBase.h"

namespace skyrend {

template <class Derived>
class TweenChain : public TweenBase {
 public:
  // Seconds of game time before the tween starts. Inside a sequence the delay is part of the tween's slot,
  // so set it before adding the tween. Throws ArgumentOutOfRangeError("delay") when negative.
  Derived& SetDelay(float seconds) {
    SetDelayValue(seconds);
    return Self();
  }
  // The key KillTarget matches (the animated object or component).
  Derived& SetTarget(const void* key) {
    _target = key;
    return Self();
  }
  // The tween dies with this owner, without callbacks (see TweenOwner.h); an empty owner unlinks it.
  Derived& SetOwner(const TweenOwner& owner) {
    _owner = owner;
    return Self();
  }
  // Checked before every step: once it returns false the tween is killed without completing.
  Derived& SetLink(InlineFunction<bool()> isAlive) {
    _link = std::move(isAlive);
    return Self();
  }
  // Shown in error messages.
  Derived& SetName(std::string name) {
    _name = std::move(name);
    return Self();
  }
  Derived& OnStart(std::function<void()> callback) {
    _onStart = std::move(callback);
    return Self();
  }
  Derived& OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return Self();
  }
  Derived& OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return Self();
  }
  Derived& OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return Self();
  }

 protected:
  using TweenBase::TweenBase;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace skyrend
