/*
 * Turns any trigger contact into a delayed explosion. OnTriggerEnter builds a tween sequence of
 * flashes on the renderer's material, and its completion calls Explode, which damages monsters,
 * smashes props, spawns the particles, shakes the camera and destroys the barrel. Each contact
 * starts a sequence of its own, and _exploded lets only the first to finish have an effect.
 */
#include "world/Barrel.h"

#include "core/Constants.h"
#include "core/DamageSource.h"
#include "effects/CameraShake.h"
#include "monsters/Monster.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"
#include "world/PropSmash.h"

namespace skyrend {

void Barrel::OnCreate() {
  _renderer = Owner().GetComponent<MeshRenderer>();
}

void Barrel::OnTriggerEnter(Collider&) {
  TweenSequence& fuse = GetWorld().Tweens().Sequence();
  fuse.SetTarget(this).SetName("barrel fuse");
  if (MeshRenderer* renderer = _renderer.Get(); renderer && _ticks > 0) {
    Material& material = renderer->MaterialInstance();
    // Both colours are read before a flash is queued, since the flashes overwrite them and need
    // these values to return to.
    const Color base = material.GetColor(Constants::ColorKey);
    const Color dim = material.GetColor(Constants::ColorDimKey);
    // Each flash holds two pauses, so the delay is split into 2 * _ticks parts. With the defaults
    // that is 2 / 8 = 0.25 s; a flash lasts 0.05 + 0.25 + 0.05 + 0.25 = 0.6 s, and four take 2.4
    // s, the same as FuseSeconds.
    const float interval = _explodeDelay / (2.0f * static_cast<float>(_ticks));
    for (int i = 0; i < _ticks; ++i) {
      fuse.Append(
              MaterialTweens::RendererColor(*renderer, Constants::ColorKey, Color::White, AnimationDuration))
          .Join(MaterialTweens::RendererColor(*renderer, Constants::ColorDimKey, Color::White,
                                              AnimationDuration))
          .AppendInterval(interval)
          .Append(MaterialTweens::RendererColor(*renderer, Constants::ColorKey, base, AnimationDuration))
          .Join(MaterialTweens::RendererColor(*renderer, Constants::ColorDimKey, dim, AnimationDuration))
          .AppendInterval(interval);
    }
  } else if (_ticks > 0) {
    // Without a renderer the fuse burns just as long, unseen.
    fuse.AppendInterval(FuseSeconds());
  }
  fuse.OnComplete([this] { Explode(); });
}

void Barrel::Explode() {
  // Every later fuse of the same barrel finds it already gone.
  if (_exploded) return;
  // Set before the damage goes out, so a call coming back in from it would stop at the check
  // above.
  _exploded = true;
  SceneObject& self = Owner();
  for (Collider* c :
       GetWorld().System<PhysicsSystem>().OverlapSphere(self.Position(), _range, _monsterLayerMask)) {
    // Damage is dealt per collider, so a monster with two of them in the sphere is hurt twice.
    if (Monster* monster = c->Owner().GetComponent<Monster>())
      monster->TakeDamage(_damage, DamageSource::Other);
  }
  PropSmash::Around(GetWorld(), self.Position(), _range);
  if (const Template* explosion = _explosionParticlesTemplate.Get()) {
    GetWorld().Instantiate(*explosion, self.Position(), self.Rotation());
  }
  // Heavier than a missile hit; a world without a camera has nothing to shake.
  if (Camera::Main(GetWorld())) CameraShake::AddShake(GetWorld(), 0.4f, 0.6f);
  GetWorld().Destroy(&self);
}

void Barrel::Describe(TypeBuilder<Barrel>& type) {
  type.Field("_range", &Barrel::_range)
      .Field("_damage", &Barrel::_damage)
      .Field("_explodeDelay", &Barrel::_explodeDelay)
      .Field("_ticks", &Barrel::_ticks)
      .Field("_monsterLayerMask", &Barrel::_monsterLayerMask)
      .Field("_explosionParticlesTemplate", &Barrel::_explosionParticlesTemplate);
}

}  // namespace skyrend
