#pragma once
// Applies the world's position constraints in the Constraints stage, in the order they were created.
// Reached as the World service ConstraintSystem; make it before the scenes' objects (objects made earlier
// are picked up when it is made) and destroy it before the world.
#include "platform/scene/ComponentList.h"

namespace skyrend {

class World;
class PositionConstraint;

class ConstraintSystem {
 public:
  explicit ConstraintSystem(World& world);
  ~ConstraintSystem();
  ConstraintSystem(const ConstraintSystem&) = delete;
  ConstraintSystem& operator=(const ConstraintSystem&) = delete;

  void ApplyAll();

 private:
  friend class PositionConstraint;
  World& _world;
  int _hook = 0;
  ComponentList<PositionConstraint> _constraints;
};

}  // namespace skyrend
