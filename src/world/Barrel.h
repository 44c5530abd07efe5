#pragma once
// An exploding barrel: whatever touches it starts a fuse of white flashes, after which it hurts every
// monster collider around it, leaves its explosion behind and is gone.
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class MeshRenderer;

class Barrel : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Barrel)
  // Seconds of each colour change of a flash.
  static constexpr float AnimationDuration = 0.05f;

  // The fuse length: every flash turns white and back, with the delay spread over the pauses between them;
  // without flashes there is no pause either.
  float FuseSeconds() const {
    return _ticks > 0 ? static_cast<float>(_ticks) * 2.0f * AnimationDuration + _explodeDelay : 0.0f;
  }

  static void Describe(TypeBuilder<Barrel>& type);

 protected:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Explode();

  float _range = 1.0f;
  float _damage = 1.0f;
  float _explodeDelay = 2.0f;
  int _ticks = 4;
  LayerBits _monsterLayerMask;
  TemplateRef _explosionParticlesTemplate;

  Handle<MeshRenderer> _renderer;
  bool _exploded = false;
};

}  // namespace skyrend
