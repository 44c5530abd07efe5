/*
 * Gives a boss its facing by searching for the helicopter each frame and easing _direction towards
 * it. The search result in _lastHeliTarget decides whether to turn, and the Monster's Died event
 * clears it between frames.
 */
#include "monsters/BossAI.h"

#include <glm/geometric.hpp>

#include "monsters/HelicopterSearch.h"
#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void BossAI::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void BossAI::OnEnable() {
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &BossAI::OnDied);
}

void BossAI::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &BossAI::OnDied);
}

void BossAI::OnFrame(float dt) {
  if (_isLocked) return;
  Monster& monster = _monster.Ref();
  // A dead boss looks for nobody and keeps its last aim.
  _lastHeliTarget = monster.IsAlive() ? HelicopterSearch::Find(monster, _helicopterLayerMask) : nullptr;
  if (_lastHeliTarget) {
    // Returning here holds the direction still during an attack and also skips the PropThrowed
    // event below.
    if (monster.Attacking()) return;
    const glm::vec3 v = monster.Helicopter()->HealthObject().Position() - Owner().Position();
    const glm::vec2 flat(v.x, v.z);
    const float length = glm::length(flat);
    const glm::vec2 aim = length > 0 ? flat / length * AimLength : glm::vec2(0.0f);
    // A frame of 0.02 s closes a fifth of the gap; from 0.1 s on the clamp makes it the whole gap,
    // so a long frame cannot overshoot.
    _direction += (aim - _direction) * MathUtil::Clamp01(dt * RotationSpeed);
  }
  _propThrowed.Raise();
}

void BossAI::OnDied(Monster&, DamageSource) {
  _lastHeliTarget = nullptr;
}

void BossAI::Describe(TypeBuilder<BossAI>& type) {
  type.Field("_helicopterLayerMask", &BossAI::_helicopterLayerMask);
}

}  // namespace skyrend
