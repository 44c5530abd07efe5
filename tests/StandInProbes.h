#pragma once
// Stand-ins a test holds in place of the player's thumb and of something with health: a test sets the
// stick's direction and the probe's life by hand, and the code under test reads them through the game's
// interfaces.
#include <glm/vec2.hpp>

#include "core/IHealthComponent.h"
#include "core/IInput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::testing {

class StickProbe : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(StickProbe)
  Event<>& AbilityUsed() override { return _ability; }
  Event<>& PropThrowed() override { return _prop; }
  glm::vec2 Direction() const override { return direction; }
  void Lock() override {}
  glm::vec2 direction{0.0f};

 private:
  Event<> _ability, _prop;
};

// Full health while alive, none once the test says otherwise; nothing can hurt it.
class HealthProbe : public Behaviour, public IHealthComponent {
 public:
  SKYREND_COMPONENT_NAME(HealthProbe)
  float HP() const override { return alive ? 1.0f : 0.0f; }
  float MaxHP() const override { return 1.0f; }
  bool IsAlive() const override { return alive; }
  SceneObject& HealthObject() const override { return Owner(); }
  bool alive = true;
};

}  // namespace skyrend::testing
