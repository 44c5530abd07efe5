#pragma once
// The space a view-projection matrix shows (the camera's frustum, the sun's box around the view) as six
// planes, and whether a placed box may show in it. The test is conservative: a box that only passes a
// corner of the volume counts as showing, so what it leaves out the GL would have clipped away entirely.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderBounds.h"

namespace skyrend::gl {

class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& viewProj);
  // The box `bounds` (in the mesh's own space) placed by `model`. An empty box may show.
  bool MayShow(const RenderBounds& bounds, const glm::mat4& model) const;

 private:
  std::array<glm::vec4, 6> _planes;  // xyz inwards, w the offset: inside where dot(xyz, p) + w >= 0
};

}  // namespace skyrend::gl
