#include "monsters/HelicopterSearch.h"

#include <glm/geometric.hpp>

#include "monsters/Monster.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

SceneObject* HelicopterSearch::Find(Monster& monster, LayerBits mask, std::array<RaycastHit, 64>& hits) {
  IHelicopterTarget* own = monster.Helicopter();
  if (!own) return nullptr;
  // The AI looks as far as the monster can strike: arms that stretch widen the search with them.
  const IMonsterAbility* ability = monster.Ability();
  const float reach = ability ? ability->TransformRange(Monster::AttackReach) : Monster::AttackReach;
  if (!(reach > 0)) return nullptr;
  const glm::vec3 origin = monster.Owner().Position() + glm::vec3(0, 0, -1) * (0.5f * own->CurrentHeight());
  const glm::vec2 center(origin.x, origin.z);
  const int count = monster.GetWorld().System<PhysicsSystem>().SphereCastNonAlloc(
      origin, reach, glm::vec3(0, 1, 0), 1000.0f, hits, mask);
  for (int i = 0; i < count; ++i) {
    SceneObject& o = hits[static_cast<size_t>(i)].collider->Owner();
    auto* helicopter = o.GetComponent<IHelicopterTarget>();
    if (!helicopter || !helicopter->IsAlive()) continue;
    const glm::vec3 p = o.Position();
    if (glm::distance(center, glm::vec2(p.x, p.z)) < reach) return &o;
  }
  return nullptr;
}

}  // namespace skyrend
