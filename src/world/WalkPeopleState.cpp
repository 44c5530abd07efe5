#include "world/WalkPeopleState.h"

#include "platform/nav/NavHit.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "world/People.h"

namespace skyrend::people {

// Walks keep to the first navigation area, the open ground.
static constexpr std::uint32_t WalkableAreaMask = 1u;

void WalkPeopleState::OnEnter() {
  People& people = GetPeople();
  World& world = people.GetWorld();
  const glm::vec2 u = world.RequireService<Random>().InsideUnitCircle();
  const glm::vec3 candidate = people.BasePosition() + glm::vec3(u.x, 0.0f, u.y) * people.WalkRadius();
  NavHit hit;
  if (!world.System<NavigationSystem>().SamplePosition(candidate, people.WalkRadius(), WalkableAreaMask,
                                                       &hit)) {
    // No ground near the spot drawn: rather than head for nowhere, the person stands about a while longer.
    people.ChangeState(&people.Idle());
    return;
  }
  Agent().SetDestination(hit.position);
}

void WalkPeopleState::OnUpdate(float) {
  Monster* monster = nullptr;
  LookAround(&monster);
  if (monster) GetPeople().ChangeState(&GetPeople().Panic());
}

void WalkPeopleState::OnReachDestination() {
  GetPeople().ChangeState(&GetPeople().Idle());
}

}  // namespace skyrend::people
