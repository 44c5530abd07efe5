/*
 * Keeps the lists of cameras, virtual cameras and brains, and answers queries by scanning them, so
 * changes of priority or activity count at the next query. The constructor collects existing
 * components and hooks Update into the Camera stage, from where the active brains are run.
 */
#include "platform/camera/CameraSystem.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/World.h"

namespace skyrend {

CameraSystem::CameraSystem(World& world) : _world(world) {
  // Components not yet created are skipped because they register themselves in OnCreate.
  for (auto* c : _world.FindObjectsOfType<Camera>(true))
    if (c->IsCreated()) _cameras.Add(c);
  for (auto* v : _world.FindObjectsOfType<VirtualCamera>(true))
    if (v->IsCreated()) _virtualCameras.Add(v);
  for (auto* b : _world.FindObjectsOfType<CameraBrain>(true))
    if (b->IsCreated()) _brains.Add(b);
  _hook = _world.AddStageHook(FrameStage::Camera, [this](float dt) { Update(dt); });
}

CameraSystem::~CameraSystem() {
  // The hook captures this, so it must be gone before the system is; the world has to be alive
  // still.
  _world.RemoveStageHook(FrameStage::Camera, _hook);
}

Camera* CameraSystem::MainCamera() const {
  for (Camera* c : _cameras.Items())
    if (c->IsMainTagged() && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

bool CameraSystem::ClaimShake(ICameraShake& shake) {
  if (!_shake) _shake = &shake;
  return _shake.Get() == &shake;
}

VirtualCamera* CameraSystem::BestVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : _virtualCameras.Items()) {
    if (!v->IsLive()) continue;
    // For priorities 10, 10 and 5 with activation orders 3, 7 and 9, the second wins: order only
    // decides between equal priorities.
    if (!best || v->Priority() > best->Priority() ||
        (v->Priority() == best->Priority() && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}

void CameraSystem::Update(float dt) {
  const auto& brains = _brains.Items();
  for (size_t i = 0; i < brains.size(); ++i)
    if (brains[i]->IsActiveAndEnabled()) brains[i]->UpdateBrain(dt);
}

}  // namespace skyrend
