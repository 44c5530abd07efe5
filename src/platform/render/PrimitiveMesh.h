#pragma once
// A low-poly shape as content names it: {"primitive": "cylinder", "size": [1, 3, 1], "segments": 12}. The
// size is the shape's bounding box: a box's edges; a plane's x and z; a sphere's diameter in x; a cylinder's,
// cone's or capsule's diameter in x and height in y. A component left at 0 keeps that shape's default size
// (the size MeshPrimitives::ByName(name) makes). Segments go round the round shapes.
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace skyrend {

struct PrimitiveMesh {
  static constexpr int MinSegments = 3;
  static constexpr int MaxSegments = 256;

  std::string primitive;  // "box" or "cube", "plane", "cylinder", "cone", "sphere", "capsule"; empty: none
  glm::vec3 size{0.0f};
  int segments = 16;

  bool IsEmpty() const { return primitive.empty(); }
  // What keeps the shape from being built ("unknown primitive 'x' (...)"), or an empty text.
  std::string Problem() const;
  // The mesh, or null when the shape is empty or has a problem.
  std::shared_ptr<Mesh> Build() const;
  bool operator==(const PrimitiveMesh&) const = default;
};

}  // namespace skyrend
