/*
 * Runs a timed area strike: Use begins the move and schedules its end, frames in between strike
 * the live monsters found around the owner, and Stop closes the move.
 */
#include "monsters/TornadoAbility.h"

#include "monsters/AbilityTargets.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void TornadoAbility::OnCreate() {
  StrikingAbility::OnCreate();
  // Use schedules Stop by this string, so both names must match.
  ExposeOperation("Stop", [this] { Stop(); });
}

void TornadoAbility::Use() {
  if (SceneObject* particles = _particles.Get()) particles->SetActive(true);
  BeginMove(1.0f);
  // Cooldown() includes this same delay: 2 + 3 = 5 by default.
  Invoke("Stop", _duration);
}

void TornadoAbility::OnFrame(float) {
  if (!IsUse()) return;
  const int count = GetWorld().System<PhysicsSystem>().OverlapSphereNonAlloc(
      Owner().Position(), Information().AttackArea(), _lastColliders, MonstersLayerMask());
  // Only the first count entries belong to this query; later slots may hold pointers from earlier
  // frames.
  for (int i = 0; i < count; ++i) {
    Collider* c = _lastColliders[static_cast<std::size_t>(i)];
    if (Monster* monster = LiveMonsterOf(c, OwnCollider())) StrikeDown(*this, *monster, *c);
  }
}

void TornadoAbility::Stop() {
  EndMove();
  if (SceneObject* particles = _particles.Get()) particles->SetActive(false);
}

void TornadoAbility::Describe(TypeBuilder<TornadoAbility>& type) {
  type.Field("_particles", &TornadoAbility::_particles)
      .Field("_cooldown", &TornadoAbility::_cooldown)
      .Field("_duration", &TornadoAbility::_duration)
      .Field("_speedMultiplier", &TornadoAbility::_speedMultiplier);
}

}  // namespace skyrend
