/*
 * Adds up frame time against a random pause drawn on entry, then changes to the walk, unless a
 * look around finds a living monster first.
 */
#include "world/IdlePeopleState.h"

#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "world/People.h"

namespace skyrend::people {

void IdlePeopleState::OnEnter() {
  _duration = static_cast<float>(GetPeople().GetWorld().RequireService<Random>().Range(1, 5));
  _elapsed = 0.0f;
  _running = true;
}

void IdlePeopleState::OnExit() {
  _running = false;
  _elapsed = 0.0f;
}

void IdlePeopleState::OnUpdate(float deltaTime) {
  Monster* monster = nullptr;
  LookAround(&monster);
  if (monster) {
    GetPeople().ChangeState(&GetPeople().Panic());
    return;
  }
  if (!_running) return;
  // PeopleState::Update returns early off the navigation mesh, so time spent there does not count.
  _elapsed += deltaTime;
  if (_elapsed >= _duration) {
    _elapsed = 0.0f;
    GetPeople().ChangeState(&GetPeople().Walk());
  }
}

}  // namespace skyrend::people
