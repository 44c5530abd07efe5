#pragma once
// The low-poly building blocks content names ("box", "cylinder", ...). Every shape is centred on its
// object's origin; boxes, cylinders and cones have flat faces (the two-tone look), spheres and capsules are
// smooth. Invalid sizes (not above 0, or not finite) throw ArgumentOutOfRangeError naming the parameter.
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace skyrend {

class MeshPrimitives {
 public:
  MeshPrimitives() = delete;

  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  // Lies in the XZ plane facing +Y; `subdivisions` quads along each side.
  static std::shared_ptr<Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);
  // Axis along Y; `height` is the full height.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
  // Base at -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
  // `height` is the full height including both caps; it is at least the diameter.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16,
                                       int rings = 8);

  // The default-sized shape for a content name, case-insensitive ("box" or "cube", "plane", "cylinder",
  // "cone", "sphere", "capsule"); null for any other name.
  static std::shared_ptr<Mesh> ByName(std::string_view name);
  // The same shape fitted to a bounding size (see PrimitiveMesh): components at 0 keep the default size.
  static std::shared_ptr<Mesh> ByName(std::string_view name, const glm::vec3& size, int segments = 16);
  static bool IsKnownName(std::string_view name);
  // "box, cube, plane, ..." for messages.
  static const char* KnownNames();
};

}  // namespace skyrend
