/*
 * A box-shaped collider that keeps a centre and size and hands them to the base class as a shape
 * description on request.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class BoxCollider : public Collider {
 public:
  SKYREND_COMPONENT_NAME(BoxCollider)
  const glm::vec3& Center() const { return _center; }
  const glm::vec3& Size() const { return _size; }
  void SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
  }
  // The size is stored before ShapeChanged, so a shape built from then on already has it. No range
  // check happens here.
  void SetSize(const glm::vec3& s) {
    _size = s;
    ShapeChanged();
  }

  static void Describe(TypeBuilder<BoxCollider>& type);

 protected:
  ColliderShapeDesc Shape() const override { return ColliderShapeDesc::Box(_center, _size); }

 private:
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
};

}  // namespace skyrend
