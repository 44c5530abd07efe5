#pragma once

namespace skyrend {

// A menu that a zone opens while the helicopter is inside it.
class IZoneMenu {
 public:
  virtual ~IZoneMenu() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace skyrend
