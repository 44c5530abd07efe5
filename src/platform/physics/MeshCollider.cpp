#include "platform/physics/MeshCollider.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
  AccessorField(
      type, "mesh", [](const MeshCollider& c) { return c._primitive; },
      [](MeshCollider& c, const PrimitiveMesh& shape) -> std::string {
        std::string problem = shape.Problem();
        if (!problem.empty()) return problem;
        std::shared_ptr<const CollisionMesh> mesh;
        if (auto built = shape.Build())
          mesh = std::make_shared<const CollisionMesh>(built->Vertices(), built->Triangles());
        c._primitive = shape;
        c._mesh = std::move(mesh);
        return {};
      },
      // The search tree and hull are built once, when the content is read; copies share them.
      [](const MeshCollider& from, MeshCollider& to) {
        to._primitive = from._primitive;
        to._mesh = from._mesh;
      });
  type.Field("convex", &MeshCollider::_convex);
}

}  // namespace skyrend
