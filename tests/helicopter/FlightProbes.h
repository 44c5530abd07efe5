#pragma once
// The stick and the health a flight test holds in its hands.
#include "core/IHealthComponent.h"
#include "core/IInput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::testing {

// A stick the test holds.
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

// The helicopter's health as the flight controller sees it.
class HealthProbe : public Behaviour, public IHealthComponent {
 public:
  SKYREND_COMPONENT_NAME(HealthProbe)
  float HP() const override { return alive ? 1.0f : 0.0f; }
  float MaxHP() const override { return 3.0f; }
  bool IsAlive() const override { return alive; }
  SceneObject& HealthObject() const override { return Owner(); }
  bool alive = true;
};

}  // namespace skyrend::testing
