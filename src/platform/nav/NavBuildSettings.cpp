/*
 * Turns agent sizes in metres into whole voxel counts and checks that the settings fit the ranges
 * a bake can use. Validate tests the raw values first and the counts last, because the counts
 * divide by the cell sizes.
 */
#include "platform/nav/NavBuildSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace skyrend {
namespace {

// Ratios such as 0.4 / 0.1 land a hair below or above a whole number; the tolerance keeps them whole.
constexpr float CellTolerance = 1e-3f;

}  // namespace

// Rounds up so the clearance is never cut short: 2.0 / 0.1 gives 20 cells, 2.05 / 0.1 gives 21.
int NavBuildSettings::WalkableHeightCells() const {
  return static_cast<int>(std::ceil(agentHeight / cellHeight - CellTolerance));
}

// Rounds down so no step higher than asked is climbed: 0.4 / 0.1 gives 4 cells, 0.45 / 0.1 still
// 4.
int NavBuildSettings::WalkableClimbCells() const {
  return static_cast<int>(std::floor(agentMaxClimb / cellHeight + CellTolerance));
}

int NavBuildSettings::WalkableRadiusCells() const {
  return static_cast<int>(std::ceil(agentRadius / cellSize - CellTolerance));
}

std::string NavBuildSettings::Validate() const {
  struct Field {
    const char* name;
    float value;
  };
  // Must come first: NaN compares false with everything, so it would slip through the range tests
  // below.
  for (Field f : {Field{"agentRadius", agentRadius}, Field{"agentHeight", agentHeight},
                  Field{"agentMaxClimb", agentMaxClimb}, Field{"agentMaxSlope", agentMaxSlope},
                  Field{"cellSize", cellSize}, Field{"cellHeight", cellHeight},
                  Field{"minRegionArea", minRegionArea}}) {
    if (!std::isfinite(f.value)) return fmt::format("{} is not a finite number", f.name);
  }
  if (agentRadius < 0) return fmt::format("agentRadius must not be negative (got {})", agentRadius);
  if (agentHeight <= 0) return fmt::format("agentHeight must be positive (got {})", agentHeight);
  if (agentMaxClimb < 0) return fmt::format("agentMaxClimb must not be negative (got {})", agentMaxClimb);
  if (agentMaxSlope < 0 || agentMaxSlope >= 90)
    return fmt::format("agentMaxSlope must be in [0, 90) degrees (got {})", agentMaxSlope);
  if (cellSize < 0.01f) return fmt::format("cellSize must be at least 0.01 (got {})", cellSize);
  if (cellHeight < 0.01f) return fmt::format("cellHeight must be at least 0.01 (got {})", cellHeight);
  if (minRegionArea < 0) return fmt::format("minRegionArea must not be negative (got {})", minRegionArea);
  // Recast's span fields are 8 bits wide for clearances and erosion distances.
  if (WalkableHeightCells() < 3 || WalkableHeightCells() > 255)
    return fmt::format("agentHeight must span 3 to 255 cell heights (got {} cells)", WalkableHeightCells());
  if (WalkableClimbCells() >= WalkableHeightCells())
    return fmt::format("agentMaxClimb must be lower than agentHeight (got {} and {})", agentMaxClimb,
                       agentHeight);
  // Half the height's limit, because Recast compares twice the radius with its 8-bit distances: 2
  // * 127 = 254 still fits.
  if (WalkableRadiusCells() > 127)
    return fmt::format("agentRadius must span at most 127 cells (got {} cells)", WalkableRadiusCells());
  return {};
}

}  // namespace skyrend
