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
  // Drawn again over a cloud cover that lies in front of it, so that what the player steers never vanishes
  // under the clouds (the rest of the scene still hides it as usual where no cover is drawn).
  bool ShowsThroughCover() const { return _showsThroughCover; }
  void SetShowsThroughCover(bool shows) { _showsThroughCover = shows; }

 private:
  bool _showsThroughCover = false;
};

}  // namespace skyrend
