#pragma once
// The boat's attack: it marks the spot under the helicopter, turns its gun towards where the helicopter
// was, fires a missile along the gun's aim and hits around the marked spot when the missile reaches the
// helicopter's former height. One gunner routine runs for as long as the boat is active and serves every
// attack, and the missiles come from the world's TemplatePool: a boat that fights all game long allocates
// nothing per shot.
#include <array>
#include <glm/vec3.hpp>

#include "core/IMonsterAttack.h"
#include "platform/content/TemplateRef.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;
class MonsterAnimation;
class ParticleEffect;
class SceneObject;

class BoatAttack : public Behaviour, public IMonsterAttack {
 public:
  SKYREND_COMPONENT_NAME(BoatAttack)
  // The gun's turn time and the wait before firing, seconds.
  static constexpr float AimingDelay = 1.2f;
  static constexpr float HitTestLength = 10.0f;

  void StartAttack() override;
  void Hit(float damage) override;
  void Reset() override;

  static void Describe(TypeBuilder<BoatAttack>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void SetAttacking(bool active);
  Routine Gunner();
  static bool Ordered(const void* state);
  static bool FireDue(const void* state);

  Handle<MonsterAnimation> _animation;
  Handle<SceneObject> _attackCenter;
  Handle<SceneObject> _gun;
  float _hitRadius = 0.0f;
  LayerBits _helicopterLayerMask;
  TemplateRef _missileTemplate;
  float _missileSpeed = 0.0f;
  Handle<ParticleEffect> _explosion;

  Handle<Monster> _monster;
  std::array<RaycastHit, 16> _hits{};
  // The shot the gunner is to fire next: where the helicopter was, and when the gun has turned.
  bool _ordered = false;
  glm::vec3 _target{0.0f};
  double _fireAt = 0.0;
  RoutineHandle _gunner;
};

}  // namespace skyrend
