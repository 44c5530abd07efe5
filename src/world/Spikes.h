#pragma once
// A bed of spikes: while anything stands on it, it strikes on a fixed rhythm (out, hold, back, rest) and
// hurts every monster collider inside its box at the moment the spikes are fully out.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"
#include "platform/tween/TweenHandle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class BoxCollider;

class Spikes : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Spikes)

  bool Cycling() const { return _lastSequence.IsActive() && !_lastSequence.IsComplete(); }

  static void Describe(TypeBuilder<Spikes>& type);

 protected:
  void OnCreate() override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Strike();

  Handle<SceneObject> _root;
  LayerBits _monsterLayerMask;
  float _damage = 1.0f;
  float _disabledVerticalPosition = 5.0f;
  float _animationDuration = 0.4f;

  Handle<BoxCollider> _collider;
  TweenHandle _lastSequence;
  std::vector<Collider*> _struck;  // the colliders in the box at a strike; grows only when a strike fills it
};

}  // namespace skyrend
