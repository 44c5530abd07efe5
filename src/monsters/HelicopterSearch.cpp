#include "monsters/HelicopterSearch.h"

#include <glm/geometric.hpp>

#include "monsters/Monster.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

SceneObject* HelicopterSearch::Find(Monster& monster, LayerBits mask) {
  if (!monster.Helicopter()) return nullptr;
  // The AI looks as far as the monster can strike: arms that stretch widen the search with them.
  const float reach = monster.Reach();
  if (!(reach > 0)) return nullptr;
  const glm::vec2 center = monster.SearchCenter();
  for (const RaycastHit& hit : monster.HelicopterHits(mask)) {
    SceneObject& o = hit.collider->Owner();
    auto* helicopter = o.GetComponent<IHelicopterTarget>();
    if (!helicopter || !helicopter->IsAlive()) continue;
    const glm::vec3 p = o.Position();
    if (glm::distance(center, glm::vec2(p.x, p.z)) < reach) return &o;
  }
  return nullptr;
}

}  // namespace skyrend
