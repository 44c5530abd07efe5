/*
 * Adds up the time a projectile spends without a parent and hands it to the pool once that reaches
 * its lifetime.
 */
#include "monsters/ProjectileLifetime.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"

namespace skyrend {

void ProjectileLifetime::OnReused() {
  _age = 0.0f;
}

void ProjectileLifetime::OnFrame(float dt) {
  if (Owner().Parent()) return;
  _age += dt;
  if (_age < _lifetime) return;
  // Counted before the release, so a holder's noted count is already out of date when the pool
  // takes the object.
  ++_putAwayCount;
  GetWorld().System<TemplatePool>().Release(Owner());
}

void ProjectileLifetime::Describe(TypeBuilder<ProjectileLifetime>& type) {
  type.Field("_lifetime", &ProjectileLifetime::_lifetime)
      .Check([](const ProjectileLifetime& p, CheckContext& c) {
        if (!(p._lifetime > 0)) c.Problem("_lifetime", "must be above 0 seconds");
      });
}

}  // namespace skyrend
