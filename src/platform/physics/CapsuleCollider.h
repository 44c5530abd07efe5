/*
 * A capsule-shaped collider defined by centre, radius, height and axis. Each setter stores its
 * value and then calls ShapeChanged, while Shape builds a fresh description from the current
 * fields.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CapsuleCollider : public Collider {
 public:
  SKYREND_COMPONENT_NAME(CapsuleCollider)
  const glm::vec3& Center() const { return _center; }
  float Radius() const { return _radius; }
  float Height() const { return _height; }
  CapsuleAxis Direction() const { return _direction; }
  void SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
  }
  void SetRadius(float r) {
    _radius = r;
    ShapeChanged();
  }
  void SetHeight(float h) {
    _height = h;
    ShapeChanged();
  }
  void SetDirection(CapsuleAxis a) {
    _direction = a;
    ShapeChanged();
  }

  static void Describe(TypeBuilder<CapsuleCollider>& type);

 protected:
  ColliderShapeDesc Shape() const override {
    return ColliderShapeDesc::Capsule(_center, _radius, _height, _direction);
  }

 private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
  // The navigation collector reads this as the full length, caps included: the defaults span 2
  // along Y and 1 across.
  float _height = 2.0f;
  CapsuleAxis _direction = CapsuleAxis::Y;
};

}  // namespace skyrend
