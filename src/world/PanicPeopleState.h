#pragma once
// Running away from the monsters in view at three times the walking pace, on in the last direction after
// they are gone, and calming down 6 s after the last one left the view.
#include <glm/vec3.hpp>

#include "core/Timer.h"
#include "world/PeopleState.h"

namespace skyrend::people {

class PanicPeopleState : public interfaces::PeopleState {
 public:
  static constexpr float CalmSeconds = 6.0f;
  static constexpr float TurnSpeed = 15.0f;
  static constexpr float RunMultiplier = 3.0f;

  PanicPeopleState();

  const glm::vec3& LastDirection() const { return _lastDirection; }

 protected:
  void OnEnter() override;
  void OnExit() override;
  void OnUpdate(float deltaTime) override;

 private:
  void OnCalm();

  Timer _timer{CalmSeconds};
  glm::vec3 _lastDirection{0.0f};
};

}  // namespace skyrend::people
