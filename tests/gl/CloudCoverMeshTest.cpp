// The cloud cover's ring mesh: with its hole closed it is the unit square, exactly once over and facing up;
// opened, it leaves out a polygon inside the clear disc and nothing outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "platform/gl/CloudCoverMesh.h"
#include "platform/render/Mesh.h"

namespace skyrend {
namespace {

// Where the vertex shader puts a vertex for a clear radius (in the square's units).
glm::vec3 Placed(const Mesh& mesh, std::uint32_t v, float clear) {
  const glm::vec3 p = mesh.Vertices()[v];
  if (mesh.Uvs()[v].x > -0.5f) return p;
  const float reach = glm::length(glm::vec2(p.x, p.z));
  return p * (std::min(clear, reach) / reach);
}

// The area the triangles cover, each counted positive when it faces up (as the plane's front faces).
double UpwardArea(const Mesh& mesh, float clear, int* downward) {
  double area = 0;
  *downward = 0;
  const auto& t = mesh.Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const glm::vec3 a = Placed(mesh, t[i], clear), b = Placed(mesh, t[i + 1], clear),
                    c = Placed(mesh, t[i + 2], clear);
    const float y = glm::cross(b - a, c - a).y;
    if (y < -1e-7f) ++*downward;
    area += 0.5 * y;
  }
  return area;
}

TEST(CloudCoverMeshTest, ClosedItIsTheUnitSquareOnceAndOpenedItLosesOnlyAPolygonInsideTheDisc) {
  const auto mesh = gl::BuildCloudCoverMesh();
  for (const glm::vec3& p : mesh->Vertices()) {
    EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.z)), 0.5f, 1e-6f) << "every vertex is stored on the edge";
    EXPECT_EQ(p.y, 0.0f);
  }
  const int n = gl::CloudCoverSegments;
  struct Case {
    float clear;
    double area;
  };
  const double polygon = 0.5 * n * std::sin(2 * std::numbers::pi / n);  // of a unit circle's inscribed one
  const Case cases[] = {
      {0.0f, 1.0},                   // no clear disc: the whole square
      {0.3f, 1.0 - polygon * 0.09},  // a disc inside the square
      {2.0f, 0.0},                   // a disc past the corners: nothing left to cover
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clear);
    int downward = 0;
    EXPECT_NEAR(UpwardArea(*mesh, c.clear, &downward), c.area, 1e-5);
    EXPECT_EQ(downward, 0) << "no triangle turns over, so none covers twice";
  }
}

}  // namespace
}  // namespace skyrend
