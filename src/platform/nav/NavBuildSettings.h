#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid it is measured on.
#include <string>

namespace skyrend {

struct NavBuildSettings {
  float agentRadius = 0.5f;      // walkable surface keeps this clearance from walls and drops
  float agentHeight = 2.0f;      // free space needed above the surface
  float agentMaxClimb = 0.4f;    // highest step walked up or down
  float agentMaxSlope = 45.0f;   // degrees from horizontal
  float cellSize = 1.0f / 6.0f;  // horizontal voxel size; a third of the default radius keeps edges close
  float cellHeight = 0.1f;
  float minRegionArea = 2.0f;  // square metres; smaller isolated patches are dropped

  // Empty when the settings can be baked, else what is wrong with them.
  std::string Validate() const;

  // Voxel counts the settings turn into (rounded the way the clearance needs).
  int WalkableHeightCells() const;
  int WalkableClimbCells() const;
  int WalkableRadiusCells() const;

  bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace skyrend
