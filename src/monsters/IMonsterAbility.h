#pragma once
// A special move a monster can make besides its attack. Nothing in the monster drives one: a caller
// initialises it once, uses it only while CanUse holds and at most once per Cooldown, and passes the
// monster's speed, received damage and attack range through the Transform* functions.
#include "platform/Event.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

class SceneObject;

namespace models {
class MonsterInformation;
}

class IMonsterAbility {
 public:
  virtual ~IMonsterAbility() = default;

  // Raised with the object of each collider whose monster the ability struck down.
  Event<SceneObject&> Killed;

  virtual float Cooldown() const = 0;
  virtual bool CanUse() const = 0;
  virtual void Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) = 0;
  virtual void Use() = 0;
  virtual float TransformSpeed(float speed) const = 0;
  virtual float TransformReceivedDamage(float damage) const = 0;
  virtual float TransformRange(float range) const = 0;
};

}  // namespace skyrend
