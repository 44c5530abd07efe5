#include "world/PropSmash.h"

#include <array>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "world/Prop.h"

namespace skyrend {

int PropSmash::Around(World& world, const glm::vec3& center, float radius) {
  // Missiles burst several times a second in a fight, so the query writes into a buffer on the stack.
  std::array<Collider*, MaxColliders> found{};
  const int count = world.System<PhysicsSystem>().OverlapSphereNonAlloc(center, radius, found);
  int smashed = 0;
  for (int i = 0; i < count; ++i) {
    Prop* prop = found[static_cast<size_t>(i)]->Owner().GetComponent<Prop>();
    // A prop in flight or in a hand is not lying in the blast's way; one in pieces (a second collider of
    // the same prop included) stays so.
    if (!prop || prop->IsThrowed() || prop->IsHeld() || prop->IsDemolished()) continue;
    prop->Demolish(center);
    ++smashed;
  }
  return smashed;
}

}  // namespace skyrend
