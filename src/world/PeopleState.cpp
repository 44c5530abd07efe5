/*
 * Enter binds a state to its person and agent, Update decides which hooks run, and LookAround
 * fills a collider buffer that derived states can read afterwards.
 */
#include "world/PeopleState.h"

#include "monsters/Monster.h"
#include "platform/Errors.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "world/People.h"

namespace skyrend::people::interfaces {

void PeopleState::Enter(People* people, NavMeshAgent* agent) {
  if (!people) throw ArgumentNullError("people");
  if (!agent) throw ArgumentNullError("agent");
  // Stored before OnEnter, whose overrides use GetPeople and Agent without a null check.
  _people = people;
  _agent = agent;
  OnEnter();
}

void PeopleState::Update(float deltaTime) {
  if (!_agent->IsOnNavMesh()) return;
  // Arrival is reported on every update within the stopping distance, not just once.
  if (_agent->RemainingDistance() <= _agent->StoppingDistance()) OnReachDestination();
  OnUpdate(deltaTime);
}

int PeopleState::LookAround(Monster** first) {
  People& people = *_people;
  const int count = people.GetWorld().System<PhysicsSystem>().OverlapSphereNonAlloc(
      people.Owner().Position(), people.ViewRadius(), _lastColliders, people.MonstersLayerMask());
  *first = nullptr;
  for (int i = 0; i < count; ++i) {
    Monster* monster = _lastColliders[static_cast<std::size_t>(i)]->Owner().GetComponent<Monster>();
    if (monster && monster->IsAlive()) {
      *first = monster;
      break;
    }
  }
  // The count covers dead monsters and other colliders too, so callers must test each entry again.
  return count;
}

}  // namespace skyrend::people::interfaces
