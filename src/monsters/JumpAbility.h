#pragma once
// A leap onto another monster: after a short wind-up the monster turns to where its target stood and
// jumps there, strikes down the first live monster under it on landing and shakes the camera. It takes no
// damage from the moment it decides to leap until it lands.
#include "effects/Shake.h"
#include "monsters/IMonsterAbility.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class MonsterAnimation;
class ParticleEffect;

class JumpAbility : public Behaviour, public IMonsterAbility {
 public:
  SKYREND_COMPONENT_NAME(JumpAbility)

  float Cooldown() const override { return _cooldown; }
  bool CanUse() const override;
  void Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) override;
  void Use() override;
  float TransformSpeed(float speed) const override { return speed; }
  float TransformReceivedDamage(float damage) const override { return _isUse ? 0.0f : damage; }
  float TransformRange(float range) const override { return range; }

  bool IsUse() const { return _isUse; }

  static void Describe(TypeBuilder<JumpAbility>& type);

 protected:
  void OnCreate() override;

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

  Handle<MonsterAnimation> _animation;
  Handle<Collider> _collider;
  Handle<models::MonsterInformation> _information;
  bool _isUse = false;
  LayerBits _monstersLayerMask;
};

}  // namespace skyrend
