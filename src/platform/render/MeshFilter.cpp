/*
 * Ties the content field "mesh" to a primitive shape: reading gives the shape, writing builds its
 * mesh, and copying passes on both.
 */
#include "platform/render/MeshFilter.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
  AccessorField(
      type, "mesh", [](const MeshFilter& f) { return f._primitive; },
      [](MeshFilter& f, const PrimitiveMesh& shape) -> std::string {
        // Checked before either member changes, so a rejected shape leaves the old mesh.
        std::string problem = shape.Problem();
        if (!problem.empty()) return problem;
        f._primitive = shape;
        f._mesh = shape.Build();
        return {};
      },
      // Copies share the mesh built when the content was read.
      [](const MeshFilter& from, MeshFilter& to) {
        to._primitive = from._primitive;
        to._mesh = from._mesh;
      });
}

}  // namespace skyrend
