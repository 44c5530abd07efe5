#pragma once
#include "core/IHealthComponent.h"

namespace skyrend {

// The helicopter as monsters see it: something alive they can measure the flight height of and hurt. The
// player's helicopter implements it, so the monsters' authored `_helicopter` reference, their searches and
// their hits name this one type.
class IHelicopterTarget : public IHealthComponent {
 public:
  // Height above the helicopter's start position.
  virtual float CurrentHeight() const = 0;
  virtual void TakeDamage(float damage) = 0;
};

}  // namespace skyrend
