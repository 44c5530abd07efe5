/*
 * Checks the search for the nearest hit in a buffer of which only the first count entries are
 * filled. It is called with a vector, a span and a plain array, and its two kinds of bad count are
 * told apart.
 */
#include "core/SpecialExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

namespace skyrend::extensions {
namespace {

struct Hit {
  float distance;
  int id;
};

TEST(SpecialExtensionsTest, ReturnsTheClosestOfTheFirstCountHits) {
  std::vector<Hit> hits = {{5, 0}, {2, 1}, {7, 2}, {1, 3}};
  EXPECT_EQ(SpecialExtensions::GetClosestHit(hits, 4).id, 3);
  // The nearest hit, at distance 1, sits in the fourth place, so with three entries the one at
  // distance 2 wins.
  EXPECT_EQ(SpecialExtensions::GetClosestHit(hits, 3).id, 1);  // entries past count are ignored
  EXPECT_EQ(SpecialExtensions::GetClosestHit(hits, 1).id, 0);
  std::array<Hit, 3> fixed = {{{3, 0}, {3, 1}, {3, 2}}};
  EXPECT_EQ(SpecialExtensions::GetClosestHit(std::span<const Hit>(fixed), 3).id,
            0);  // ties keep the earliest
  Hit buffer[2] = {{4, 0}, {4, 1}};
  EXPECT_EQ(SpecialExtensions::GetClosestHit(buffer, 2).id, 0);
}

TEST(SpecialExtensionsTest, RejectsBadCounts) {
  std::vector<Hit> hits = {{5, 0}, {2, 1}};
  for (int count : {0, -1}) {
    try {
      SpecialExtensions::GetClosestHit(hits, count);
      ADD_FAILURE() << "accepted count " << count;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "count");
    }
  }
  // A count below one is an argument error, while a positive count larger than the buffer is an
  // index error; an empty buffer fails the second way.
  EXPECT_THROW(SpecialExtensions::GetClosestHit(hits, 3), IndexOutOfRangeError);
  EXPECT_THROW(SpecialExtensions::GetClosestHit(std::span<const Hit>(), 1), IndexOutOfRangeError);
}

}  // namespace
}  // namespace skyrend::extensions
