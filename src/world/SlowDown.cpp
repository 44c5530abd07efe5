#include "world/SlowDown.h"

#include <algorithm>

#include "core/DamageSource.h"
#include "core/Timer.h"
#include "monsters/Monster.h"
#include "monsters/MonsterMovement.h"
#include "platform/content/CheckContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

// A patch rarely holds more monsters than this; entering past it grows the list once.
static constexpr std::size_t ExpectedMonsters = 16;

SlowDown::SlowDown() {
  _monsters.reserve(ExpectedMonsters);
}
SlowDown::~SlowDown() = default;

void SlowDown::OnEnable() {
  if (!_timer) _timer = std::make_unique<Timer>(_duration);
  _timer->Ticked.Subscribe(this, &SlowDown::OnTick);
}

void SlowDown::OnDisable() {
  if (_timer) _timer->Ticked.Unsubscribe(this, &SlowDown::OnTick);
}

void SlowDown::OnFrame(float dt) {
  _timer->Update(dt);
}

void SlowDown::OnAfterFrame(float) {
  for (const Handle<MonsterMovement>& movement : _monsters) {
    if (MonsterMovement* m = movement.Get()) m->ApplySpeedFactor(_speedFactor);
  }
}

void SlowDown::OnTriggerEnter(Collider& other) {
  // A monster entering with two colliders is listed, and hurt, twice.
  if (MonsterMovement* movement = other.Owner().GetComponent<MonsterMovement>())
    _monsters.emplace_back(movement);
}

void SlowDown::OnTriggerExit(Collider& other) {
  MonsterMovement* movement = other.Owner().GetComponent<MonsterMovement>();
  if (!movement) return;
  auto it = std::find_if(_monsters.begin(), _monsters.end(),
                         [movement](const Handle<MonsterMovement>& m) { return m.Get() == movement; });
  if (it != _monsters.end()) _monsters.erase(it);
}

void SlowDown::OnTick() {
  // By index: a monster killed by the tick disables its collider, which may take it off the list at once.
  for (std::size_t i = 0; i < _monsters.size(); ++i) {
    MonsterMovement* m = _monsters[i].Get();
    if (!m) continue;
    if (Monster* monster = m->GetMonster()) monster->TakeDamage(_damage, DamageSource::Other);
  }
}

void SlowDown::Describe(TypeBuilder<SlowDown>& type) {
  type.Field("_damage", &SlowDown::_damage)
      .Field("_duration", &SlowDown::_duration)
      .Field("_speedFactor", &SlowDown::_speedFactor)
      .Check([](const SlowDown& s, CheckContext& c) {
        if (!(s._duration > 0)) c.Problem("_duration", "must be above 0 (the tick timer refuses it)");
      });
}

}  // namespace skyrend
