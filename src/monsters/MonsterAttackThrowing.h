#pragma once
// A ranged attack: the monster holds a projectile, throws it on the hit and deals the damage 0.3 s later if
// the helicopter is in its vision cone then; a new projectile is put in its hand. Projectiles come from the
// world's TemplatePool, so a thrower that fights all game long builds only the few it has in the air at once.
#include "core/IMonsterAttack.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class FieldOfView;
class Monster;
class MonsterAnimation;
class ProjectileLifetime;
class Rigidbody;
class SceneObject;

class MonsterAttackThrowing : public Behaviour, public IMonsterAttack {
 public:
  SKYREND_COMPONENT_NAME(MonsterAttackThrowing)
  static constexpr float HitDelay = 0.3f;
  static constexpr float DropDelayAfterReset = 2.0f;
  static constexpr float RefillPause = 1.0f;
  // The delayed call of Reset that releases the projectile held at that time.
  static constexpr const char* DropOperation = "DropProjectile";
  // The delayed call of Hit that lands the damage once the thrown projectile has had time to fly.
  static constexpr const char* HitOperation = "LandThrownHit";

  void StartAttack() override;
  void Hit(float damage) override;
  void Reset() override;

  // The projectile in the hand (or the one just thrown, until the delayed hit replaces it); none once it
  // has gone, destroyed or put away.
  Rigidbody* Projectile() const;
  bool IsWatching() const;

  static void Describe(TypeBuilder<MonsterAttackThrowing>& type);

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void SetAttacking(bool active);
  void SpawnHeldProjectile();
  void ReleaseProjectile();
  static bool ProjectileGone(const void* state);
  Routine WatchHand();
  void LandDelayedHit();

  Handle<FieldOfView> _fieldOfView;
  Handle<MonsterAnimation> _animation;
  Handle<SceneObject> _throwPoint;
  TemplateRef _projectileTemplate;
  float _force = 0.0f;

  Handle<Monster> _monster;
  Handle<Rigidbody> _projectile;
  // What puts the projectile away, and how often it had when it came to this hand: a projectile put away
  // is gone for this attack even while the pool keeps (or has handed on) its object.
  Handle<ProjectileLifetime> _projectileLifetime;
  int _projectilePutAways = 0;
  // The damage of the throw whose hit is still to land.
  float _pendingDamage = 0.0f;
  // One hand watcher at a time: every attack starting its own would leave them waiting for ever.
  RoutineHandle _watcher;
};

}  // namespace skyrend
