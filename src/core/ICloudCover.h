#pragma once
// The cloud cover over the arena as the player sees it: whether it lies between an eye and a point, so what
// is hidden under it can hide its bars and labels too. The level's radar provides it as a World service.
#include <glm/vec3.hpp>

namespace skyrend {

class ICloudCover {
 public:
  virtual ~ICloudCover() = default;
  virtual bool Hides(glm::vec3 eye, glm::vec3 point) const = 0;
};

}  // namespace skyrend
