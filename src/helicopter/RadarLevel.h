#pragma once
// One radar level of the radar menu's list: what reaching it costs and how far out it pushes the clouds.
namespace skyrend {

struct RadarLevel {
  // Never charged for the starting level (entry 0).
  int cost = 0;
  // Above 0.
  float offset = 1.0f;
};

}  // namespace skyrend
