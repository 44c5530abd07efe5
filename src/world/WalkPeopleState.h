#pragma once
// A stroll to a random spot of the navigation mesh near home, then idle again; a living monster in view
// sends the person into panic at once.
#include "world/PeopleState.h"

namespace skyrend::people {

class WalkPeopleState : public interfaces::PeopleState {
 protected:
  void OnEnter() override;
  void OnUpdate(float deltaTime) override;
  void OnReachDestination() override;
};

}  // namespace skyrend::people
