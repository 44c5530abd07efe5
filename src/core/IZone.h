#pragma once

namespace skyrend {

// Marks the trigger volumes the helicopter reacts to (market, menu, heal).
class IZone {
 public:
  virtual ~IZone() = default;
};

}  // namespace skyrend
