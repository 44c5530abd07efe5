#pragma once
// Projects its material along its object's forward axis onto whatever lies within its box: the
// helicopter's shadow and targeting circle. Orthographic: the box is 2 × size high, 2 × size × aspect wide
// and reaches from the near to the far distance.
#include "platform/render/Renderer.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class GroundProjector final : public Renderer {
 public:
  SKYREND_COMPONENT_NAME(GroundProjector)

  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size);
  float AspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float aspect);
  float NearClip() const { return _nearClip; }
  float FarClip() const { return _farClip; }
  // Keeps 0 <= near < far.
  void SetClipRange(float nearClip, float farClip);
  // Layers (bits) the projection skips.
  unsigned IgnoreLayers() const { return _ignoreLayers; }
  void SetIgnoreLayers(unsigned layers) { _ignoreLayers = layers; }

  static void Describe(TypeBuilder<GroundProjector>& type);

 private:
  float _orthographicSize = 1.0f;
  float _aspectRatio = 1.0f;
  float _nearClip = 0.1f;
  float _farClip = 100.0f;
  unsigned _ignoreLayers = 0;
};

}  // namespace skyrend
