#pragma once
// The boat's brain: it sails in a circle, counter-clockwise seen from above, and stops while the helicopter
// is within reach, resuming with the heading it had.
#include "monsters/MonsterBrain.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class BoatAI : public MonsterBrain {
 public:
  SKYREND_COMPONENT_NAME(BoatAI)

  void Lock() override {}

  float SailingTime() const { return _time; }

  static void Describe(TypeBuilder<BoatAI>& type);

 protected:
  void OnFrame(float dt) override;
  void OnMonsterDied() override;

 private:
  // Time scale of the circle: the heading turns by 1/_radius radians per second.
  float _radius = 1.0f;

  float _time = 0.0f;
};

}  // namespace skyrend
