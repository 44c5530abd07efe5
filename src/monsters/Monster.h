#pragma once
// The behaviour on every arena creature (walkers, throwers, the boss, the boat): its health, when it
// attacks the helicopter, the damage of each hit, death with its box drop, revival and the victory
// animation.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>

#include "core/DamageSource.h"
#include "core/IHealthComponent.h"
#include "core/IMonsterAttack.h"
#include "core/Timer.h"
#include "monsters/IHelicopterTarget.h"
#include "monsters/IMonsterAbility.h"
#include "platform/Event.h"
#include "platform/content/InterfaceRef.h"
#include "platform/content/TemplateRef.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class MonsterAnimation;
class MonsterAnimationEventsRepeater;
class Renderer;
class Rigidbody;

namespace models {
class MonsterInformation;
}

class Monster : public Behaviour, public IHealthComponent {
 public:
  SKYREND_COMPONENT_NAME(Monster)
  // The reach of the helicopter search: the cast radius and the XZ distance limit.
  static constexpr float AttackReach = 10.0f;

  // IHealthComponent: the fraction of health left.
  float HP() const override { return _hp / _maxHP; }
  float MaxHP() const override { return _maxHP; }
  bool IsAlive() const override { return _hp > 0; }
  SceneObject& HealthObject() const override { return Owner(); }

  // Speed, received damage and reach pass through the special move on the same object, if any.
  float MovementSpeed() const;
  IMonsterAbility* Ability() const { return _ability.Get(); }
  bool Attacking() const;
  Rigidbody* Body() const;
  models::MonsterInformation* Information() const { return _information.Get(); }
  IHelicopterTarget* Helicopter() const { return _helicopter.Get(); }
  Renderer* GetRenderer() const { return _renderer.Get(); }
  Collider* GetCollider() const { return _collider.Get(); }
  int ResourcesCount() const { return _resourcesCount; }
  int Level() const { return _level; }
  bool IsStunned() const { return _isStunned; }

  Event<Monster&, DamageSource> Died;
  Event<Monster&> Revived;
  Event<> WinAnimationCompleted;

  void Initialize(models::MonsterInformation* information);
  // Throws ArgumentOutOfRangeError("damage") for negative damage, before health changes.
  void TakeDamage(float damage, DamageSource source);
  void Die(DamageSource source);
  // A strike that takes whatever health is left: the monster dies the ordinary way (Died, the box drop).
  // A winning monster shrugs it off as it does any damage.
  void Kill(DamageSource source);
  void Revive();
  // A living helicopter within attack reach, or null.
  bool HelicopterInRange(IHelicopterTarget*& helicopter);
  // The hits of the helicopter search: a sphere cast straight up from the search origin, as wide as the
  // monster's reach, on `mask`. The reach test and the AI's search share it, so a monster casts once a
  // frame: the cast is made again only when the physics world, the origin, the width or the mask has
  // changed since the last one. Empty without a helicopter in the level or without any reach.
  std::span<const RaycastHit> HelicopterHits(LayerBits mask);
  // AttackReach as the monster's special move transforms it; zero or less means it cannot reach at all.
  float Reach() const;
  // The XZ of the search origin: the monster's position shifted towards -Z by half the helicopter's height.
  glm::vec2 SearchCenter() const;
  // Lands one hit.
  void OnAttacked();
  void RunWinningAnimation();
  void RunWinningAnimationOnce();

  static void Describe(TypeBuilder<Monster>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFrame(float dt) override;

 private:
  void Attack();
  void OnWinAnimationCompleted();
  void DropResources();

  Handle<models::MonsterInformation> _information;
  InterfaceRef<IMonsterAttack> _monsterAttack;
  TemplateRef _resourceTemplate;
  Handle<Renderer> _renderer;
  Handle<Collider> _collider;
  Handle<MonsterAnimationEventsRepeater> _repeater;
  LayerBits _helicopterLayerMask;
  float _attackDelay = 3.0f;
  float _maxHP = 1.0f;
  float _firstAttackMultiplier = 1.5f;
  int _resourcesCount = 1;
  int _level = 1;
  Handle<IHelicopterTarget> _helicopter;

  std::array<RaycastHit, 64> _lastHits{};
  // What the hits in _lastHits were cast with; a search that matches all of it reads them again.
  struct CastKey {
    std::uint64_t physicsVersion = 0;
    glm::vec3 origin{0.0f};
    float radius = -1.0f;
    LayerBits mask;
    const IHelicopterTarget* helicopter = nullptr;
    bool operator==(const CastKey&) const = default;
  };
  CastKey _lastCast;
  int _lastHitCount = 0;
  Handle<MonsterAnimation> _animation;
  Handle<IMonsterAbility> _ability;
  std::unique_ptr<Timer> _attackTimer;
  float _hp = 0.0f;
  bool _isWin = false;
  int _attacksInRow = 0;
  bool _isStunned = false;
};

}  // namespace skyrend
