#pragma once
// Destroys a thrown projectile some time after it left the hand, so throws that nothing picks up do not
// pile up in the physics world. A held projectile (one with a parent) does not age.
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class ProjectileLifetime : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(ProjectileLifetime)

  float Lifetime() const { return _lifetime; }
  float Age() const { return _age; }

  static void Describe(TypeBuilder<ProjectileLifetime>& type);

 protected:
  void OnFrame(float dt) override;

 private:
  // Seconds of flight before the projectile goes.
  float _lifetime = 4.0f;
  float _age = 0.0f;
};

}  // namespace skyrend
