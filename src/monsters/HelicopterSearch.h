#pragma once
// The AIs' search for the helicopter above a monster: a sphere cast straight up from the monster, shifted
// towards -Z by half the flight height, that accepts the first living helicopter whose collider lies within
// reach on the ground plane. The reach is the monster's own, as its special move transforms it.
#include "platform/scene/LayerBits.h"

namespace skyrend {

class Monster;
class SceneObject;

class HelicopterSearch {
 public:
  // The helicopter's collider object, or null. It reads the monster's own cast of the frame
  // (Monster::HelicopterHits), so searching costs no second cast.
  static SceneObject* Find(Monster& monster, LayerBits mask);
};

}  // namespace skyrend
