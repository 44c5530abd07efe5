/*
 * A sphere collider whose setters store the new value before calling ShapeChanged, so that a shape
 * built from then on already has it.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class SphereCollider : public Collider {
 public:
  SKYREND_COMPONENT_NAME(SphereCollider)
  const glm::vec3& Center() const { return _center; }
  float Radius() const { return _radius; }
  void SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
  }
  void SetRadius(float r) {
    _radius = r;
    ShapeChanged();
  }

  static void Describe(TypeBuilder<SphereCollider>& type);

 protected:
  // Built afresh from the current centre and radius on each call.
  ColliderShapeDesc Shape() const override { return ColliderShapeDesc::Sphere(_center, _radius); }

 private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
};

}  // namespace skyrend
