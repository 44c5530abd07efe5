/*
 * Builds small scenes from box colliders, collects them into a bake source and checks which of
 * them became floor, obstacle or nothing. The whole chain runs, from scene to source to bake to
 * query, so a collider's treatment is judged by where a point can be sampled afterwards.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSourceCollector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

SceneObject& Box(World& w, const char* name, glm::vec3 at, glm::vec3 size) {
  auto& o = w.CreateObject(name);
  o.SetPosition(at);
  o.AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

TEST(NavSourceCollectorTest, StaticCollidersBakeIntoAFloorWithObstaclesCutOut) {
  World w;
  // Centred at y = -0.5 and 1 m thick, so its top is the floor at y = 0.
  Box(w, "ground", {0, -0.5f, 0}, {40, 1, 40});
  Box(w, "rock", {5, 2, 5}, {4, 4, 4});
  // Had the crate been baked, it and the 0.5 m agent radius would clear the floor for 1 m around
  // its centre, and the 0.5 m sample there would miss.
  auto& crate = Box(w, "crate", {-5, 0.5f, -5}, {1, 1, 1});
  crate.AddComponent<Rigidbody>();  // moving things are not ground
  auto& water = Box(w, "water", {-10, -0.4f, 10}, {6, 1, 6});
  water.AddComponent<NavMeshArea>()->SetIgnoreFromBuild(true);

  NavMeshSource source = NavSourceCollector::Collect(w.ActiveScene());
  auto result = NavMeshBuilder::Build(source);
  ASSERT_TRUE(result.Succeeded()) << result.error;
  NavMesh mesh(result.data);
  NavHit hit;
  EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.5f, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
  EXPECT_FALSE(mesh.SamplePosition({5, 0, 5}, 0.5f, NavAreas::AllAreas, &hit));   // inside the rock
  EXPECT_FALSE(mesh.SamplePosition({5, 4, 5}, 0.5f, NavAreas::AllAreas, &hit));   // nor on top of it
  EXPECT_TRUE(mesh.SamplePosition({-5, 0, -5}, 0.5f, NavAreas::AllAreas, &hit));  // the crate is not there
}

TEST(NavSourceCollectorTest, ASceneWithNoWalkableSurfaceFailsWithAClearMessage) {
  World w;
  // The top is level but only 0.2 m wide; taking 0.5 m off each side leaves nothing to walk on.
  Box(w, "wall", {0, 5, 0}, {0.2f, 10, 10});
  auto result = NavMeshBuilder::Build(NavSourceCollector::Collect(w.ActiveScene()));
  EXPECT_FALSE(result.Succeeded());
  EXPECT_NE(result.error.find("no walkable surface"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace skyrend
