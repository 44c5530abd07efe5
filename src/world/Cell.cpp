/*
 * Consuming switches off the renderer and collider found at creation and plays the configured
 * effect; nothing here switches them on again.
 */
#include "world/Cell.h"

#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void Cell::OnCreate() {
  _renderer = Owner().GetComponent<Renderer>();
  _collider = Owner().GetComponent<Collider>();
}

void Cell::Consume() {
  // The three parts are independent: a missing one is skipped and the others still act.
  if (Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
  if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (ParticleEffect* effect = _consumeEffect.Get()) effect->Play();
}

void Cell::Describe(TypeBuilder<Cell>& type) {
  type.Field("_consumeEffect", &Cell::_consumeEffect);
}

}  // namespace skyrend
