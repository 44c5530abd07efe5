/*
 * Checks the 2D cross product, component-wise vector arithmetic, conversion to and from the XZ
 * plane, and circle-sector containment against literal inputs and results. The sector checks run
 * from a table whose rows each carry a reason, printed when that row fails. The two tests share no
 * state.
 */
#include "core/VectorExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace skyrend::extensions {
namespace {

TEST(VectorExtensionsTest, ComponentHelpers) {
  EXPECT_EQ(VectorExtensions::Cross({1, 0}, {0, 1}), 1.0f);
  EXPECT_EQ(VectorExtensions::Cross({0, 1}, {1, 0}), -1.0f);
  // Parallel vectors: 2 * 6 - 3 * 4 = 0, while the two lines above fix the sign for
  // counter-clockwise and clockwise turns.
  EXPECT_EQ(VectorExtensions::Cross({2, 3}, {4, 6}), 0.0f);
  EXPECT_EQ(VectorExtensions::Multiply({1, 2, 3}, {4, 5, -6}), glm::vec3(4, 10, -18));
  EXPECT_EQ(VectorExtensions::Divide({4, 10, -18}, {4, 5, -6}), glm::vec3(1, 2, 3));
  // Division by a zero component follows float rules and yields infinity rather than a guarded
  // value.
  EXPECT_TRUE(std::isinf(VectorExtensions::Divide({1, 1, 1}, {1, 0, 1}).y));
  EXPECT_EQ(VectorExtensions::GetXZ({1, 2, 3}), glm::vec2(1, 3));
  EXPECT_EQ(VectorExtensions::AsXZ({1, 3}), glm::vec3(1, 0, 3));
}

TEST(VectorExtensionsTest, CircleSector) {
  struct Case {
    glm::vec2 point, position;
    float rotation, radius, angle;
    bool inside;
    const char* why;
  };
  // Angles are in degrees and the opening is the full width, so 90 means 45 to each side. Point
  // (1, 0.5) lies about 63 degrees off the +Y axis, yet counts as inside.
  const std::vector<Case> cases = {
      {{0, 2}, {0, 0}, 0, 4, 90, true, "on the axis, half the radius ahead"},
      {{0, -2}, {0, 0}, 0, 4, 90, false, "the same point behind the centre"},
      {{0, 4}, {0, 0}, 0, 4, 90, true, "exactly on the rim"},
      {{0, 4.01f}, {0, 0}, 0, 4, 90, false, "just beyond the rim"},
      {{0, 0}, {0, 0}, 0, 4, 90, false, "the centre itself is not strictly ahead"},
      {{1, 0.5f},
       {0, 0},
       0,
       4,
       90,
       true,
       "wider than 45 degrees from the centre, inside from the pulled-back apex"},
      {{3, 0.5f}, {0, 0}, 0, 4, 90, false, "clockwise of the right edge"},
      {{-3, 0.5f}, {0, 0}, 0, 4, 90, false, "counter-clockwise of the left edge"},
      {{2, 0}, {0, 0}, 90, 4, 90, true, "heading 90 faces +X"},
      {{0, 2}, {0, 0}, 90, 4, 90, false, "heading 90: +Y is off to the left"},
      {{10, 8}, {10, 10}, 180, 4, 60, true, "heading 180 faces -Y, away from the origin"},
      {{10, 12}, {10, 10}, 180, 4, 60, false, "heading 180: behind"},
      {{-2, 0.1f}, {0, 0}, 0, 4, 180, true, "a half-turn opening keeps the half-disc ahead"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VectorExtensions::IsInsideCircleSector(c.point, c.position, c.rotation, c.radius, c.angle),
              c.inside)
        << c.why;
  }
}

}  // namespace
}  // namespace skyrend::extensions
