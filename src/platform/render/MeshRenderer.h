#pragma once
// Draws the mesh of the MeshFilter on its object.
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderBounds.h"
#include "platform/render/Renderer.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MeshRenderer final : public Renderer {
 public:
  SKYREND_COMPONENT_NAME(MeshRenderer)
  // The mesh drawn, or null without a filter or mesh.
  const Mesh* DrawnMesh() const;
  // The world-space box around the mesh as placed; empty without a mesh.
  RenderBounds WorldBounds() const;
};

}  // namespace skyrend
