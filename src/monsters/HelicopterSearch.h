#pragma once
// The AIs' search for the helicopter above a monster: a sphere cast straight up from the monster, shifted
// towards -Z by half the flight height, that accepts the first living helicopter whose collider lies within
// reach on the ground plane. The reach is the monster's own, as its special move transforms it.
#include <array>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

class Monster;
class SceneObject;

class HelicopterSearch {
 public:
  // The helicopter's collider object, or null. `hits` is the caller's buffer, reused every frame.
  static SceneObject* Find(Monster& monster, LayerBits mask, std::array<RaycastHit, 64>& hits);
};

}  // namespace skyrend
