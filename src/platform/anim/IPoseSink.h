#pragma once
// One animated transform as the animator sees it. The getters are read once at bind time, to learn the pose
// a channel returns to when no playing clip animates it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

class IPoseSink {
 public:
  virtual ~IPoseSink() = default;
  virtual glm::vec3 GetLocalPosition() const = 0;
  virtual glm::quat GetLocalRotation() const = 0;
  virtual glm::vec3 GetLocalScale() const = 0;
  virtual void SetLocalPosition(const glm::vec3& position) = 0;
  virtual void SetLocalRotation(const glm::quat& rotation) = 0;
  virtual void SetLocalScale(const glm::vec3& scale) = 0;
};

}  // namespace skyrend
