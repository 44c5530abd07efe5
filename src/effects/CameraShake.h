#pragma once
// Shakes its camera by the sum of any number of decaying shakes, then lets it settle back to where it rests.
// One camera shake serves a world (its CameraSystem knows which); AddShake makes one on the main camera
// when there is none.
// A CameraBrain sets its own object's pose after the shake has run, so under a brain the camera and its
// shake sit on a child of the brain's object, whose local position stays free for the shake.
#include <glm/vec3.hpp>
#include <vector>

#include "effects/Shake.h"
#include "platform/camera/ICameraShake.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CameraShake : public Behaviour, public ICameraShake {
 public:
  SKYREND_COMPONENT_NAME(CameraShake)

  static void AddShake(World& world, float duration, float strength);
  // AddShake when there is a camera shake or a main camera to put one on; false (and nothing added) in a
  // world with neither, such as a tool's or a test arena's.
  static bool TryAddShake(World& world, float duration, float strength);

  // The camera shake in charge of the world's view, if it is one of these.
  static CameraShake* Instance(const World& world);

  void Add(float duration, float strength) override;
  const std::vector<Shake>& Shakes() const { return _shakes; }

  static void Describe(TypeBuilder<CameraShake>& type);

 protected:
  void OnCreate() override;
  void OnAfterFrame(float dt) override;

 private:
  float _shakeAmount = 0.7f;
  float _shakeSpeed = 7.0f;
  float _decreaseFactor = 1.0f;

  glm::vec3 _originalPos{0.0f};
  std::vector<Shake> _shakes;
};

}  // namespace skyrend
