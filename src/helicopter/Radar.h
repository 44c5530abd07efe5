#pragma once
// The cloud cover that hides the map beyond the radar's reach. Its edge eases towards the offset of the
// current radar level; buying a level plays a short shot from the animation camera while the world labels
// are hidden.
#include <memory>

#include "core/ICloudCover.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CanvasGroup;
class Material;
class MaterialAsset;
class VirtualCamera;

class Radar final : public Behaviour, public ICloudCover {
 public:
  static constexpr float OffsetSpeed = 1.5f;
  // The clouds' collider has scale 1 at this offset.
  static constexpr float ColliderScaleOffset = 210.0f;
  static constexpr int AnimationCameraPriority = 20;

  SKYREND_COMPONENT_NAME(Radar)

  // newOffset must be above 0.
  void SetOffset(float newOffset, bool animated);
  float CurrentOffset() const { return _currentOffset; }
  float TargetOffset() const { return _targetOffset; }
  // Whether the line from the eye down to the point crosses the cover's plane outside the clear disc (beyond
  // the middle of its ragged edge). A point above the cover, or an eye below it, is never hidden.
  bool Hides(glm::vec3 eye, glm::vec3 point) const override;

  static void Describe(TypeBuilder<Radar>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame(float dt) override;
  void OnDisable() override;

 private:
  void ShowOffset();

  Handle<MaterialAsset> _cloudsMaterial;
  Handle<SceneObject> _cloudsCollider;
  Handle<CanvasGroup> _worldUI;
  Handle<VirtualCamera> _animationCamera;
  Handle<SceneObject> _cover;  // the drawn cover: its height and the disc's centre

  std::shared_ptr<Material> _material;
  float _currentOffset = 0.0f;
  float _targetOffset = 0.0f;
};

}  // namespace skyrend
