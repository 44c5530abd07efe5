/*
 * Finds the mesh of the MeshFilter on the same object and boxes it in world space.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/AccessorField.h"
#include "platform/content/MaterialAsset.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

const Mesh* MeshRenderer::DrawnMesh() const {
  auto* filter = Owner().GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh().get() : nullptr;
}

RenderBounds MeshRenderer::WorldBounds() const {
  RenderBounds world;
  const Mesh* mesh = DrawnMesh();
  if (!mesh || mesh->Bounds().empty) return world;
  const RenderBounds& local = mesh->Bounds();
  // Bits 0, 1 and 2 pick max over min for x, y and z, so corner 5 is (max.x, min.y, max.z).
  // Rotation can make any corner the outermost, so all eight are needed.
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 p((corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                (corner & 4) ? local.max.z : local.min.z);
    world.Encapsulate(Owner().TransformPoint(p));
  }
  return world;
}

}  // namespace skyrend
