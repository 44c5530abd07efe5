#pragma once

namespace skyrend {

class IMonsterAttack {
 public:
  virtual ~IMonsterAttack() = default;
  // Shows the attack and sets the animation's throwing flag so the swing plays.
  virtual void StartAttack() = 0;
  // The moment of the hit: damages the helicopter if the attack reaches it, and ends the attack.
  virtual void Hit(float damage) = 0;
  // Ends the attack without damage (the monster died).
  virtual void Reset() = 0;
};

}  // namespace skyrend
