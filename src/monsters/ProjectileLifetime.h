#pragma once
// Puts a thrown projectile away some time after it left the hand, so throws that nothing picks up do not
// pile up in the physics world. A held projectile (one with a parent) does not age. Projectiles come from the
// world's TemplatePool and go back to it; a projectile the pool did not make is destroyed instead.
#include "platform/scene/Behaviour.h"
#include "platform/scene/IReusable.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class ProjectileLifetime : public Behaviour, public IReusable {
 public:
  SKYREND_COMPONENT_NAME(ProjectileLifetime)

  float Lifetime() const { return _lifetime; }
  float Age() const { return _age; }
  // How many times the projectile has been put away. A holder notes it when it takes the projectile: once
  // the count has moved on, the object it holds is no longer its projectile, even though the pool may have
  // handed the same object to someone else.
  int PutAwayCount() const { return _putAwayCount; }

  static void Describe(TypeBuilder<ProjectileLifetime>& type);

  // Out of the pool again: it starts its life afresh.
  void OnReused() override;

 protected:
  void OnFrame(float dt) override;

 private:
  // Seconds of flight before the projectile goes.
  float _lifetime = 4.0f;
  float _age = 0.0f;
  int _putAwayCount = 0;
};

}  // namespace skyrend
