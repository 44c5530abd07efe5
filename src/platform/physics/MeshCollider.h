#pragma once
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/render/PrimitiveMesh.h"

namespace skyrend {

template <class T>
class TypeBuilder;

// Content names a primitive shape for the mesh (PrimitiveMesh); its collision mesh is built once when the
// content is read and shared by every object made from it.
class MeshCollider : public Collider {
 public:
  SKYREND_COMPONENT_NAME(MeshCollider)
  const std::shared_ptr<const CollisionMesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    _primitive = {};
    ShapeChanged();
  }
  // The authored shape the mesh was built from; empty for a mesh set in code.
  const PrimitiveMesh& Primitive() const { return _primitive; }
  bool Convex() const { return _convex; }
  void SetConvex(bool c) {
    _convex = c;
    ShapeChanged();
  }

  static void Describe(TypeBuilder<MeshCollider>& type);

 protected:
  ColliderShapeDesc Shape() const override { return ColliderShapeDesc::Mesh(_mesh, _convex); }

 private:
  PrimitiveMesh _primitive;
  std::shared_ptr<const CollisionMesh> _mesh;
  bool _convex = false;
};

}  // namespace skyrend
