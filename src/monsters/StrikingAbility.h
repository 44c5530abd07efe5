#pragma once
// What the moves that strike other monsters down share: the user's own collider (never a target), its
// information (the areas a move reaches), the layer of the monsters it strikes, and the span of the move,
// during which the user takes no damage and plays its ability animation. A move that has its own OnCreate
// calls this one's first.
#include "monsters/IMonsterAbility.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

class Collider;
class MonsterAnimation;

class StrikingAbility : public Behaviour, public IMonsterAbility {
 public:
  void Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) override;
  float TransformReceivedDamage(float damage) const override { return _isUse ? 0.0f : damage; }

  bool IsUse() const { return _isUse; }

 protected:
  void OnCreate() override;

  // The move begins: the user takes no damage until EndMove, and its ability animation plays at
  // `animationSpeed`.
  void BeginMove(float animationSpeed);
  void EndMove();

  const models::MonsterInformation& Information() const { return _information.Ref(); }
  const Collider* OwnCollider() const { return _collider.Get(); }
  LayerBits MonstersLayerMask() const { return _monstersLayerMask; }

 private:
  Handle<MonsterAnimation> _animation;
  Handle<Collider> _collider;
  Handle<models::MonsterInformation> _information;
  bool _isUse = false;
  LayerBits _monstersLayerMask;
};

}  // namespace skyrend
