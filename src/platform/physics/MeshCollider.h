#pragma once
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

namespace skyrend {

class MeshCollider : public Collider {
 public:
  const char* TypeName() const override { return "MeshCollider"; }
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
  }
  bool Convex() const { return _convex; }
  void SetConvex(bool c) {
    _convex = c;
    ShapeChanged();
  }

 protected:
  ColliderShapeDesc Shape() const override { return ColliderShapeDesc::Mesh(_mesh, _convex); }

 private:
  std::shared_ptr<const CollisionMesh> _mesh;
  bool _convex = false;
};

}  // namespace skyrend
