#pragma once
// Hand-built floors with answers known on paper. With the default settings the walkable surface stays 0.5 m
// (the agent radius) inside every outer edge and away from every hole.
#include <gtest/gtest.h>

#include <memory>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSource.h"

namespace skyrend::navtest {

// The rectangle [x0, x1] x [z0, z1] at height y, wound so its normal points up (down when flipped).
inline void AddQuad(NavMeshSource& source, float x0, float z0, float x1, float z1, float y = 0.0f,
                    int area = NavAreas::Walkable, bool flipped = false) {
  const glm::vec3 a(x0, y, z0), b(x0, y, z1), c(x1, y, z1), d(x1, y, z0);
  if (flipped) {
    source.AddTriangle(a, c, b, area);
    source.AddTriangle(a, d, c, area);
  } else {
    source.AddTriangle(a, b, c, area);
    source.AddTriangle(a, c, d, area);
  }
}

// A closed box without its bottom: top and four sides.
inline void AddBox(NavMeshSource& source, const glm::vec3& lo, const glm::vec3& hi) {
  AddQuad(source, lo.x, lo.z, hi.x, hi.z, hi.y);
  const glm::vec3 c[4] = {{lo.x, 0, lo.z}, {lo.x, 0, hi.z}, {hi.x, 0, hi.z}, {hi.x, 0, lo.z}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 a = c[i], b = c[(i + 1) % 4];
    const glm::vec3 a0(a.x, lo.y, a.z), b0(b.x, lo.y, b.z), a1(a.x, hi.y, a.z), b1(b.x, hi.y, b.z);
    source.AddTriangle(a0, a1, b1);
    source.AddTriangle(a0, b1, b0);
  }
}

// A 10 x 10 m floor at y = 0; walkable over [0.5, 9.5] x [0.5, 9.5].
inline NavMeshSource FlatSquare(bool flipped = false) {
  NavMeshSource source;
  AddQuad(source, 0, 0, 10, 10, 0, NavAreas::Walkable, flipped);
  return source;
}

// An L of 1 m tiles, [0, 12] x [0, 8] plus [0, 6] x [8, 14], with a hole [4, 8] x [2, 6] in its wide arm.
// Walkable corridors 1 m wide pass the hole below (z 0.5..1.5) and above (z 6.5..7.5).
inline NavMeshSource LFloorWithHole() {
  NavMeshSource source;
  for (int x = 0; x < 12; ++x) {
    for (int z = 0; z < 14; ++z) {
      const bool inL = z < 8 || x < 6;
      const bool inHole = x >= 4 && x < 8 && z >= 2 && z < 6;
      if (inL && !inHole) AddQuad(source, float(x), float(z), float(x + 1), float(z + 1));
    }
  }
  return source;
}

inline bool InsideRect(const glm::vec3& p, float x0, float z0, float x1, float z1) {
  return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1;
}

inline std::shared_ptr<NavMesh> Bake(const NavMeshSource& source) {
  NavBuildResult result = NavMeshBuilder::Build(source);
  EXPECT_TRUE(result.Succeeded()) << result.error;
  if (!result.Succeeded()) return nullptr;
  return std::make_shared<NavMesh>(result.data);
}

}  // namespace skyrend::navtest
