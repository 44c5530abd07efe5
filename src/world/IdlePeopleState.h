#pragma once
// Standing about for a whole number of seconds (1 to 4, drawn afresh each time), then off for a walk;
// a living monster in view sends the person into panic at once.
#include "world/PeopleState.h"

namespace skyrend::people {

class IdlePeopleState : public interfaces::PeopleState {
 public:
  float PauseSeconds() const { return _duration; }

 protected:
  void OnEnter() override;
  void OnExit() override;
  void OnUpdate(float deltaTime) override;

 private:
  // A countdown of its own rather than a Timer: the pause changes at every entry, and re-making a timer
  // and its subscription each time would allocate.
  float _duration = 1.0f;
  float _elapsed = 0.0f;
  bool _running = false;
};

}  // namespace skyrend::people
