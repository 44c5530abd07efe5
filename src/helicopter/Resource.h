#pragma once
// A resource box. Dying monsters and the dying helicopter scatter them; once the helicopter calls one in it
// flies there with a quickly rising speed and is counted and put away when it touches the helicopter.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/IReusable.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

class Rigidbody;

class Resource final : public Behaviour, public IReusable {
 public:
  static constexpr float SpeedMultiplier = 50.0f;
  static constexpr float SpeedAccelerationMultiplier = 25.0f;

  SKYREND_COMPONENT_NAME(Resource)

  // The first call wins while its target exists; a box whose target is gone can be called in again.
  void Attract(SceneObject& target);
  bool IsAttracted() const { return static_cast<bool>(_attractTarget); }
  // Counted: the box is put away in the world's pool at once, ready to be dropped again.
  void Consume();
  bool IsConsumed() const { return _isConsumed; }
  float Speed() const { return _speed; }

  // Counts up each time the box is dropped again from the pool: a reference kept from an earlier drop can
  // tell that this is another box now, as it would be had the old one been destroyed.
  int Drop() const { return _drop; }

  void OnReused() override;
  // A box on its way to the helicopter is already counted in its hold: the pool must not take it back.
  bool CanBeTakenBack() const override { return !IsAttracted(); }

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  Handle<SceneObject> _attractTarget;
  Handle<Rigidbody> _rigidbody;
  float _speed = 0.0f;
  bool _isConsumed = false;
  int _drop = 0;
};

}  // namespace skyrend
