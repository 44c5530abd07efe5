#pragma once
// A whirlwind: for its duration the monster spins faster, takes no damage and strikes down every live
// monster within its attack area, frame after frame.
#include <array>

#include "monsters/IMonsterAbility.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class MonsterAnimation;

class TornadoAbility : public Behaviour, public IMonsterAbility {
 public:
  SKYREND_COMPONENT_NAME(TornadoAbility)
  // Colliders examined per frame, the whirlwind's own among them.
  static constexpr int QueryCapacity = 8;

  float Cooldown() const override { return _cooldown + _duration; }
  bool CanUse() const override { return true; }
  void Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) override;
  void Use() override;
  float TransformSpeed(float speed) const override { return _isUse ? _speedMultiplier * speed : speed; }
  float TransformReceivedDamage(float damage) const override { return _isUse ? 0.0f : damage; }
  float TransformRange(float range) const override { return range; }

  bool IsUse() const { return _isUse; }

  static void Describe(TypeBuilder<TornadoAbility>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void Stop();

  Handle<SceneObject> _particles;
  float _cooldown = 2.0f;
  float _duration = 3.0f;
  float _speedMultiplier = 1.5f;

  Handle<MonsterAnimation> _animation;
  Handle<Collider> _collider;
  Handle<models::MonsterInformation> _information;
  bool _isUse = false;
  std::array<Collider*, QueryCapacity> _lastColliders{};
  LayerBits _monstersLayerMask;
};

}  // namespace skyrend
