/*
 * Each update averages the positions of the living monsters in view, turns the person away from
 * that point and moves the agent directly, without a path. The calm timer is held while monsters
 * are seen, and its tick changes to idle.
 */
#include "world/PanicPeopleState.h"

#include <glm/geometric.hpp>

#include "monsters/Monster.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "world/People.h"

namespace skyrend::people {

PanicPeopleState::PanicPeopleState() {
  _timer.Ticked.Subscribe(this, [this] { OnCalm(); });
  _timer.Stop();
}

void PanicPeopleState::OnEnter() {
  _lastDirection = glm::vec3(0.0f);
  _timer.Stop();
  _timer.Start();
}

void PanicPeopleState::OnExit() {
  _timer.Stop();
}

void PanicPeopleState::OnUpdate(float deltaTime) {
  SceneObject& self = GetPeople().Owner();
  Monster* first = nullptr;
  const int count = LookAround(&first);
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    Monster* monster = LastColliders()[static_cast<std::size_t>(i)]->Owner().GetComponent<Monster>();
    if (monster && monster->IsAlive()) {
      sum += monster->Owner().Position();
      ++n;
    }
  }
  NavMeshAgent& agent = Agent();
  if (n > 0) {
    // Monsters at x = 2 and x = 4 average to 3, so a person at 0 runs towards -x.
    const glm::vec3 away = self.Position() - sum / static_cast<float>(n);
    // Standing on the average point gives no direction, so the last one is kept; straight after
    // entry that is zero, which means no turn and no move.
    if (glm::length(away) > 1e-6f) _lastDirection = glm::normalize(away);
    agent.SetStopped(true);
    _timer.Stop();
  } else {
    agent.SetStopped(false);
    _timer.Start();
  }
  if (glm::length(_lastDirection) > 0.0f) {
    self.SetRotation(
        MathUtil::Slerp(self.Rotation(), MathUtil::LookRotation(_lastDirection), deltaTime * TurnSpeed));
  }
  agent.Move(_lastDirection * (agent.Speed() * RunMultiplier * deltaTime));
  // Comes last because a tick leaves this state through OnCalm.
  _timer.Update(deltaTime);
}

void PanicPeopleState::OnCalm() {
  GetPeople().ChangeState(&GetPeople().Idle());
}

}  // namespace skyrend::people
