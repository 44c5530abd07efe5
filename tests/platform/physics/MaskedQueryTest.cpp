// Masked queries leave other layers in the tree as they walk it, and the query version tells a caller when a
// cast it kept may still be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/physics/PhysicsTestHelpers.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyrend {
namespace {

using namespace testing_physics;

const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// A column of colliders on layers 1..4 in turn, loose ones and bodies with children on two layers: a masked
// cast, bounded or not, gives exactly the full cast's hits on its layers, in the same order.
TEST(MaskedQueryTest, AMaskedCastIsTheFullCastFilteredByLayer) {
  PhysicsWorld world;
  // Slots for indices never handed to add stay -1, which marks them as having no layer.
  std::vector<int> layerOf;  // by collider index
  auto add = [&](ColliderDesc d) {
    const ColliderId id = world.CreateCollider(d);
    if (layerOf.size() <= id.index) layerOf.resize(id.index + 1, -1);
    layerOf[id.index] = d.layer;
  };
  // Twenty bodies with two colliders each and forty loose spheres, stacked from y = 0 to 41.3. The
  // second child of a body is one layer up, wrapping from 4 to 1, so a body never has both
  // children on one layer: i = 3 gives layers 4 and 1.
  for (int i = 0; i < 60; ++i) {
    const glm::vec3 at(static_cast<float>(i % 5) - 2.0f, static_cast<float>(i) * 0.7f, 0.0f);
    const int layer = 1 + i % 4;
    if (i % 3 == 0) {
      const BodyId body = world.CreateBody(Kinematic(at));
      ColliderDesc low = OnBody(Box(at, {1, 0.5f, 1}, layer), body);
      ColliderDesc high = OnBody(Sphere(at + glm::vec3(0, 0.3f, 0), 0.3f, 1 + (layer % 4)), body);
      add(low);
      add(high);
    } else {
      add(Sphere(at, 0.4f, layer, i % 7 == 0));
    }
  }
  const glm::vec3 origin(0.0f, 60.0f, 0.0f);
  // No trigger argument here, so the Collide rounds below match only if the default also reports
  // triggers.
  const std::vector<CastHit> all = world.SphereCastAll(origin, 2.5f, kDown, 100.0f, AllLayers);
  // Guards against an empty comparison: with few hits, the filtered lists could agree by accident.
  ASSERT_GT(all.size(), 40u);
  // One layer, two layers together, and layer 9, which holds nothing and must give an empty
  // result.
  for (const LayerBits mask :
       {LayerBits(LayerBit(2)), LayerBits(LayerBit(1) | LayerBit(4)), LayerBits(LayerBit(9))}) {
    for (const QueryTriggers triggers : {QueryTriggers::Collide, QueryTriggers::Ignore}) {
      SCOPED_TRACE(::testing::Message()
                   << "mask " << mask.value << " triggers " << static_cast<int>(triggers));
      std::vector<ColliderId> expected;
      // Filtered in the order of the full cast, so the comparisons below check order as well as
      // membership.
      for (const CastHit& h : all)
        if (mask.Contains(layerOf[h.collider.index]) &&
            (triggers == QueryTriggers::Collide || !world.IsTrigger(h.collider)))
          expected.push_back(h.collider);
      std::vector<ColliderId> unbounded;
      for (const CastHit& h : world.SphereCastAll(origin, 2.5f, kDown, 100.0f, mask, triggers))
        unbounded.push_back(h.collider);
      EXPECT_EQ(unbounded, expected);
      // Smaller than the longer results, so the bounded cast must return the first five hits of
      // the full order and not just any five.
      std::array<CastHit, 5> buffer;
      const int n = world.SphereCastAll(origin, 2.5f, kDown, 100.0f, mask, triggers, buffer);
      ASSERT_EQ(static_cast<std::size_t>(n), std::min<std::size_t>(5, expected.size()));
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(buffer[static_cast<std::size_t>(i)].collider, expected[static_cast<std::size_t>(i)]) << i;
    }
  }
}

// The radius of 3 reaches all four colliders, so the mask alone decides. The body has children on
// layers 2 and 3, and only the one on layer 2 may come back.
TEST(MaskedQueryTest, AMaskedOverlapFindsOnlyItsLayersAlsoOnMixedBodies) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(Kinematic({0, 0, 0}));
  const ColliderId bodyOnTwo = world.CreateCollider(OnBody(Box({0, 0, 0}, {1, 1, 1}, 2), body));
  world.CreateCollider(OnBody(Sphere({0, 1, 0}, 0.5f, 3), body));
  const ColliderId looseOnTwo = world.CreateCollider(Sphere({1, 0, 0}, 0.5f, 2));
  world.CreateCollider(Sphere({-1, 0, 0}, 0.5f, 5));
  std::array<ColliderId, 8> found;
  const int n = world.OverlapSphere({0, 0, 0}, 3.0f, LayerBit(2), QueryTriggers::Collide, found);
  ASSERT_EQ(n, 2);
  std::vector<ColliderId> ids(found.begin(), found.begin() + n);
  // Both lists are sorted because the order of overlap results is not part of what is tested here.
  std::sort(ids.begin(), ids.end());
  std::vector<ColliderId> expected{bodyOnTwo, looseOnTwo};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3.0f, LayerBit(7), QueryTriggers::Collide, found), 0);
}

// A layer with only a few colliders is searched one collider at a time, not through the trees: casts and
// overlaps on it find what the full query finds on it, through a crowd on another layer, and nothing that
// is disabled, out of the world or moved away.
TEST(MaskedQueryTest, AFewCollidersOnALayerAreFoundAsTheTreesWouldFindThem) {
  PhysicsWorld world;
  // A grid of 20 by 15 spheres filling y = 0 to 14. The sparse layer's colliders sit at y = 20 and
  // above, so upward casts pass the crowd's height first.
  for (int i = 0; i < 300; ++i)
    world.CreateCollider(
        Sphere({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20), 0}, 0.45f, 1));
  constexpr int kSparse = 6;
  const BodyId body = world.CreateBody(Kinematic({0, 20, 0}));
  const ColliderId onBody = world.CreateCollider(OnBody(Sphere({0, 20, 0}, 0.8f, kSparse), body));
  const ColliderId alsoOnBody = world.CreateCollider(OnBody(Box({0, 21, 0}, {1, 1, 1}, kSparse), body));
  const ColliderId loose = world.CreateCollider(Sphere({3, 25, 0}, 0.8f, kSparse));
  const ColliderId trigger = world.CreateCollider(Sphere({-5, 22, 0}, 1.0f, kSparse, true));
  const LayerBits sparse = LayerBit(kSparse);

  // Asks the world for the layer each time instead of keeping a list, because the trigger changes
  // layers during the test.
  auto onSparse = [&](const std::vector<ColliderId>& ids) {
    std::vector<ColliderId> out;
    for (ColliderId id : ids)
      if (world.Layer(id) == kSparse) out.push_back(id);
    return out;
  };
  auto cast = [&](glm::vec3 origin, float radius, LayerBits mask, QueryTriggers triggers) {
    std::vector<ColliderId> out;
    // Ample for the four colliders on the sparse layer; the overlap buffer below holds 400 because
    // it is also used with all layers, where up to 304 colliders could match.
    std::array<CastHit, 64> buffer;
    const int n = world.SphereCastAll(origin, radius, {0, 1, 0}, 1000.0f, mask, triggers, buffer);
    for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<std::size_t>(i)].collider);
    return out;
  };
  auto overlap = [&](glm::vec3 center, float radius, LayerBits mask) {
    std::array<ColliderId, 400> buffer;
    const int n = world.OverlapSphere(center, radius, mask, QueryTriggers::Collide, buffer);
    return std::vector<ColliderId>(buffer.begin(), buffer.begin() + n);
  };
  // Compares the masked query with the full one filtered afterwards, from three origins, and for
  // casts with and without triggers. Nothing is sorted, so the order has to agree too. It is run
  // again after each change to the world, since the sparse search must notice the same changes as
  // the trees.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const glm::vec3 origin : {glm::vec3(0, -2, 0), glm::vec3(3, 0, 0), glm::vec3(-8, 3, 0)}) {
      for (const QueryTriggers triggers : {QueryTriggers::Collide, QueryTriggers::Ignore}) {
        std::vector<ColliderId> every;
        for (const CastHit& h : world.SphereCastAll(origin, 2.0f, {0, 1, 0}, 1000.0f, AllLayers, triggers))
          every.push_back(h.collider);
        const std::vector<ColliderId> all = onSparse(every);
        EXPECT_EQ(cast(origin, 2.0f, sparse, triggers), all) << origin.x;
      }
      EXPECT_EQ(overlap(origin + glm::vec3(0, 21, 0), 4.0f, sparse),
                onSparse(overlap(origin + glm::vec3(0, 21, 0), 4.0f, AllLayers)))
          << origin.x;
    }
  };
  // A fixed answer, since check only compares two queries with each other. The cast has radius 2
  // about x = 0: the loose sphere begins at x = 2.2 and the trigger ends at x = -4, so only the
  // body's two colliders are hit, the lower first.
  ASSERT_EQ(cast({0, -2, 0}, 2.0f, sparse, QueryTriggers::Collide),
            (std::vector<ColliderId>{onBody, alsoOnBody}));
  check("all placed");
  world.SetEnabled(loose, false);
  check("one disabled");
  // Takes both of the body's colliders out of reach without disabling either one itself.
  world.SetBodyEnabled(body, false);
  check("the body out of the world");
  EXPECT_TRUE(cast({0, -2, 0}, 2.0f, sparse, QueryTriggers::Collide).empty());
  world.SetBodyEnabled(body, true);
  // Puts the body at the x of the third origin, so it has to be found at its new place and no
  // longer at the old one.
  world.SetBodyPosition(body, {-8, 30, 0});
  // The trigger stays where it is and changes only its layer, so it must drop out of the sparse
  // results.
  world.SetLayer(trigger, 1);
  check("the body moved, the trigger on the crowd's layer");
  world.SetLayer(trigger, kSparse);
  world.DestroyCollider(alsoOnBody);
  check("one destroyed");
}

// Every change a cast could see moves the version on; reading and querying leave it.
TEST(MaskedQueryTest, TheQueryVersionMovesOnEveryChangeACastCouldSee) {
  PhysicsWorld world;
  const ColliderId loose = world.CreateCollider(Sphere({0, 0, 0}, 1.0f, 1));
  const BodyId body = world.CreateBody(Dynamic({0, 5, 0}));
  const ColliderId onBody = world.CreateCollider(OnBody(Sphere({0, 5, 0}, 0.5f, 1), body));
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The entries run in this order on the same world and lean on each other: the loose collider is
  // disabled before it is enabled, and destroyed last. The body's collider is taken off before the
  // body is destroyed, and its id is used once more at the end.
  const Change changes[] = {
      {"a step", [&] { world.Step(0.02f); }},
      {"a collider made",
       [&] {
         world.CreateCollider(Sphere({3, 0, 0}, 1.0f));
       }},
      {"a collider placed",
       [&] {
         world.SetColliderPose(loose, {1, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1));
       }},
      {"a collider reshaped",
       [&] { world.SetColliderShape(loose, ColliderShapeDesc::Sphere(glm::vec3(0.0f), 2.0f)); }},
      {"a collider disabled", [&] { world.SetEnabled(loose, false); }},
      {"a collider enabled", [&] { world.SetEnabled(loose, true); }},
      {"a collider's layer", [&] { world.SetLayer(loose, 2); }},
      {"a collider made a trigger", [&] { world.SetTrigger(loose, true); }},
      {"a body placed",
       [&] {
         world.SetBodyPosition(body, {0, 6, 0});
       }},
      {"a body moved",
       [&] {
         // Counts at once, with no step in between.
         world.MovePosition(body, {0, 7, 0});
       }},
      {"a body disabled", [&] { world.SetBodyEnabled(body, false); }},
      {"a collider taken off its body", [&] { world.AttachToBody(onBody, BodyId{}); }},
      {"a body removed", [&] { world.DestroyBody(body); }},
      {"a collider removed", [&] { world.DestroyCollider(loose); }},
  };
  for (const Change& c : changes) {
    // Read afresh for each entry, so every change has to move the version by itself. Only a
    // difference is required, not a larger number.
    const std::uint64_t before = world.QueryVersion();
    c.apply();
    EXPECT_NE(world.QueryVersion(), before) << c.what;
  }
  // If queries moved the version, a kept cast would look out of date as soon as anyone asked the
  // world something else.
  const std::uint64_t settled = world.QueryVersion();
  world.SphereCastAll({0, 10, 0}, 1.0f, kDown, 100.0f);
  world.Raycast({0, 10, 0}, kDown, 100.0f);
  std::array<ColliderId, 4> found;
  world.OverlapSphere({0, 0, 0}, 5.0f, AllLayers, QueryTriggers::Collide, found);
  world.IsEnabled(onBody);
  EXPECT_EQ(world.QueryVersion(), settled);
}

}  // namespace
}  // namespace skyrend
