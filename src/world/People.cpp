/*
 * Runs one state at a time and derives the animation speed from the distance really covered in the
 * frame. The states choose their own successors and call ChangeState themselves.
 */
#include "world/People.h"

#include <glm/geometric.hpp>

#include "platform/Errors.h"
#include "platform/anim/Animator.h"
#include "platform/content/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::people {

void People::OnCreate() {
  _agent = Owner().GetComponent<NavMeshAgent>();
  _animator = Owner().GetComponent<Animator>();
  _basePosition = Owner().Position();
  // Must follow the agent lookup: Enter throws when there is no agent.
  ChangeState(&_idle);
}

void People::OnFrame(float dt) {
  if (_state) _state->Update(dt);
  const glm::vec3 position = Owner().Position();
  NavMeshAgent* agent = _agent.Get();
  if (dt > 0 && agent && agent->Speed() > 0) {
    // Moving at exactly the agent's speed gives 0.5, and panic's triple pace gives 1.5.
    _animationSpeed = glm::distance(position, _lastPosition) / dt / agent->Speed() * 0.5f;
    if (Animator* animator = _animator.Get()) animator->SetFloat("Speed", _animationSpeed);
  }
  _lastPosition = position;
}

void People::ChangeState(interfaces::PeopleState* state) {
  if (!state) throw ArgumentNullError("state");
  // The old state exits before the new one enters; passing the current state exits it and enters
  // it afresh.
  if (_state) _state->Exit();
  _state = state;
  state->Enter(this, _agent.Get());
}

void People::MoveTo(const glm::vec3& position) {
  if (NavMeshAgent* agent = _agent.Get()) agent->SetDestination(position);
}

void People::Describe(TypeBuilder<People>& type) {
  type.Field("WalkRadius", &People::_walkRadius)
      .Field("ViewRadius", &People::_viewRadius)
      .Field("MonstersLayerMask", &People::_monstersLayerMask);
}

}  // namespace skyrend::people
