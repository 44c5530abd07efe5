#pragma once

namespace skyrend {

class SceneObject;

// Something with health that missiles can hunt and bars can show: the helicopter and the monsters.
class IHealthComponent {
 public:
  virtual ~IHealthComponent() = default;
  // Fraction of health left: health points divided by MaxHP.
  virtual float HP() const = 0;
  virtual float MaxHP() const = 0;
  virtual bool IsAlive() const = 0;
  virtual SceneObject& HealthObject() const = 0;
};

}  // namespace skyrend
