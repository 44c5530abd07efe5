#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. Content names a primitive shape; the mesh is
// built once when the content is read and shared by every object made from it.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MeshFilter final : public Component {
 public:
  SKYREND_COMPONENT_NAME(MeshFilter)
  const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    _primitive = {};
  }
  // The authored shape the mesh was built from; empty for a mesh set in code.
  const PrimitiveMesh& Primitive() const { return _primitive; }

  static void Describe(TypeBuilder<MeshFilter>& type);

 private:
  PrimitiveMesh _primitive;
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace skyrend
