#pragma once
// A leap onto another monster: after a short wind-up the monster turns to where its target stood and
// jumps there, strikes down the first live monster under it on landing and shakes the camera. It takes no
// damage from the moment it decides to leap until it lands.
#include "effects/Shake.h"
#include "monsters/StrikingAbility.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class ParticleEffect;

class JumpAbility : public StrikingAbility {
 public:
  SKYREND_COMPONENT_NAME(JumpAbility)

  float Cooldown() const override { return _cooldown; }
  bool CanUse() const override;
  void Use() override;
  float TransformSpeed(float speed) const override { return speed; }
  float TransformRange(float range) const override { return range; }

  static void Describe(TypeBuilder<JumpAbility>& type);

 private:
  Collider* FindTarget() const;
  void Stop();

  AnimationCurve _curve;
  Handle<ParticleEffect> _startParticles;
  Handle<ParticleEffect> _endParticles;
  Shake _shake;
  float _cooldown = 2.0f;
  float _animationDelay = 0.6f;
  float _animationDuration = 3.2f;
  float _animationSpeedMultiplier = 1.0f;
};

}  // namespace skyrend
