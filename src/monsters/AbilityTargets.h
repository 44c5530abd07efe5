#pragma once
// What the abilities strike: a live monster on the object of a collider other than the user's own.
#include "core/DamageSource.h"

namespace skyrend {

class Collider;
class Monster;
class IMonsterAbility;

// The live monster of `candidate`, or null when it is `self`, carries none or carries a dead one.
Monster* LiveMonsterOf(const Collider* candidate, const Collider* self);
// Kills the monster of `collider` and raises the ability's Killed when it did die.
void StrikeDown(IMonsterAbility& ability, Monster& monster, Collider& collider);

}  // namespace skyrend
