/*
 * Steers a boat round a circle by turning its heading with a clock of its own. The clock stands
 * still while the boat is dead, attacking or near the helicopter, so the old heading returns
 * afterwards; death resets it.
 */
#include "monsters/BoatAI.h"

#include <cmath>

#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

void BoatAI::OnFrame(float dt) {
  Monster& monster = TheMonster();
  IHelicopterTarget* helicopter = nullptr;
  // Dead first: a dead boat makes no search.
  if (!monster.IsAlive() || monster.HelicopterInRange(helicopter) || monster.Attacking()) {
    _direction = glm::vec2(0.0f);
    return;
  }
  _time += dt;
  // With _radius 2 the heading is (1, 0) at time 0 and (0, 1) after about 3.14 s.
  _direction = glm::vec2(std::cos(_time / _radius), std::sin(_time / _radius));
}

void BoatAI::OnMonsterDied() {
  _time = 0.0f;
}

void BoatAI::Describe(TypeBuilder<BoatAI>& type) {
  type.Field("_radius", &BoatAI::_radius).Check([](const BoatAI& b, CheckContext& c) {
    if (b._radius == 0) c.Problem("_radius", "must not be 0");
  });
}

}  // namespace skyrend
