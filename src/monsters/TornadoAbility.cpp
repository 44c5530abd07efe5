/*
 * Runs a timed area attack around its owner. Use raises _isUse, starts the effects and schedules
 * Stop; while the flag is up, OnFrame searches for monsters, and the speed and damage transforms
 * read the same flag.
 */
#include "monsters/TornadoAbility.h"

#include "monsters/AbilityTargets.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void TornadoAbility::OnCreate() {
  _animation = Owner().GetComponent<MonsterAnimation>();
  _collider = Owner().GetComponent<Collider>();
  // The name must match the string Use passes to Invoke, which is how the delayed call finds Stop.
  ExposeOperation("Stop", [this] { Stop(); });
}

void TornadoAbility::Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) {
  _information = information;
  _monstersLayerMask = monstersLayerMask;
}

void TornadoAbility::Use() {
  _isUse = true;
  if (SceneObject* particles = _particles.Get()) particles->SetActive(true);
  if (MonsterAnimation* animation = _animation.Get()) animation->StartAbility(1.0f);
  // Cooldown adds this duration to the pause, so with the defaults a caller waits 3 + 2 = 5 s and
  // the next use falls after Stop.
  Invoke("Stop", _duration);
}

void TornadoAbility::OnFrame(float) {
  if (!_isUse) return;
  // Fills the fixed array and returns how many entries are valid; slots past count may hold
  // pointers from earlier frames and must not be read.
  const int count = GetWorld().System<PhysicsSystem>().OverlapSphereNonAlloc(
      Owner().Position(), _information.Ref().AttackArea(), _lastColliders, _monstersLayerMask);
  for (int i = 0; i < count; ++i) {
    Collider* c = _lastColliders[static_cast<std::size_t>(i)];
    if (Monster* monster = LiveMonsterOf(c, _collider.Get())) StrikeDown(*this, *monster, *c);
  }
}

void TornadoAbility::Stop() {
  _isUse = false;
  if (SceneObject* particles = _particles.Get()) particles->SetActive(false);
  if (MonsterAnimation* animation = _animation.Get()) animation->StopAbility();
}

void TornadoAbility::Describe(TypeBuilder<TornadoAbility>& type) {
  type.Field("_particles", &TornadoAbility::_particles)
      .Field("_cooldown", &TornadoAbility::_cooldown)
      .Field("_duration", &TornadoAbility::_duration)
      .Field("_speedMultiplier", &TornadoAbility::_speedMultiplier);
}

}  // namespace skyrend
