#pragma once
// Cameras, virtual cameras and camera brains of the world, each from its creation to its destruction. It
// answers which camera is main and which virtual camera is best, and in the Camera stage lets every live
// brain update its camera.
//
// Reached as the World service CameraSystem; make it before the scenes' objects (objects made earlier are
// picked up when it is made) and destroy it before the world.
#include <vector>

#include "platform/camera/ICameraShake.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class World;
class Camera;
class VirtualCamera;
class CameraBrain;

class CameraSystem {
 public:
  explicit CameraSystem(World& world);
  ~CameraSystem();
  CameraSystem(const CameraSystem&) = delete;
  CameraSystem& operator=(const CameraSystem&) = delete;

  // The first created camera marked main that is active and enabled, or null.
  Camera* MainCamera() const;
  const std::vector<Camera*>& Cameras() const { return _cameras.Items(); }
  const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras.Items(); }
  // The live virtual camera of highest priority (ties: the most recently enabled), or null.
  VirtualCamera* BestVirtualCamera() const;

  // The camera shake in charge of this world's view, or null. The first to claim the post keeps it until it
  // is destroyed; then the post is free for the next one.
  ICameraShake* Shake() const { return _shake.Get(); }
  // True when `shake` is in charge after the call: it took the free post, or held it already.
  bool ClaimShake(ICameraShake& shake);

  void Update(float dt);

 private:
  friend class Camera;
  friend class VirtualCamera;
  friend class CameraBrain;

  World& _world;
  int _hook = 0;
  long long _activations = 0;
  ComponentList<Camera> _cameras;
  ComponentList<VirtualCamera> _virtualCameras;
  ComponentList<CameraBrain> _brains;
  Handle<ICameraShake> _shake;
};

}  // namespace skyrend
