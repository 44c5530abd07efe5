/*
 * Presents the boss to its monster as an IInput: OnFrame refreshes a stored direction, and
 * Direction() only reads it back. The Died subscription lasts from OnEnable to OnDisable.
 */
#pragma once
// The boss's brain: it stands where it is and turns to face the helicopter when it comes within reach.
#include <glm/vec2.hpp>

#include "core/DamageSource.h"
#include "core/IInput.h"
#include "platform/physics/LayerBits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;
class SceneObject;

class BossAI : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(BossAI)
  static constexpr float RotationSpeed = 10.0f;
  // Short but not zero: the vector still carries a heading while asking for almost no movement.
  static constexpr float AimLength = 1.0f / 500.0f;

  Event<>& AbilityUsed() override { return _abilityUsed; }
  Event<>& PropThrowed() override { return _propThrowed; }
  glm::vec2 Direction() const override { return _direction; }
  // Nothing in this class clears the flag, so a locked brain keeps its last direction and OnFrame
  // raises no more events.
  void Lock() override { _isLocked = true; }

  SceneObject* LastHeliTarget() const { return _lastHeliTarget.Get(); }

  static void Describe(TypeBuilder<BossAI>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;

 private:
  void OnDied(Monster& monster, DamageSource source);

  LayerBits _helicopterLayerMask;

  Handle<Monster> _monster;
  Handle<SceneObject> _lastHeliTarget;
  bool _isLocked = false;
  glm::vec2 _direction{0.0f};
  Event<> _abilityUsed;
  Event<> _propThrowed;
};

}  // namespace skyrend
