#pragma once
// Holds the mesh that the MeshRenderer on the same object draws.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace skyrend {

class MeshFilter final : public Component {
 public:
  const char* TypeName() const override { return "MeshFilter"; }
  const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> _mesh;
};

}  // namespace skyrend
