/*
 * Keeps lists of live renderers, trails, particle effects and indicator targets, and steps effects
 * and trails from a stage hook. Components that exist already are collected at construction; later
 * ones add and remove themselves.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/World.h"

namespace skyrend {

RenderSystem::RenderSystem(World& world) : _world(world) {
  // Components still waiting for creation are skipped; a renderer's OnCreate adds it later.
  for (auto* r : _world.FindObjectsOfType<Renderer>(true))
    if (r->IsCreated()) _renderers.Add(r);
  for (auto* t : _world.FindObjectsOfType<TrailRenderer>(true))
    if (t->IsCreated()) _trails.Add(t);
  for (auto* e : _world.FindObjectsOfType<ParticleEffect>(true))
    if (e->IsCreated()) _effects.Add(e);
  for (auto* i : _world.FindObjectsOfType<OffScreenIndicatorTarget>(true))
    if (i->IsCreated()) _indicators.Add(i);
  _hook = _world.AddStageHook(FrameStage::Particles, [this](float dt) { Simulate(dt); });
}

RenderSystem::~RenderSystem() {
  // The hook's lambda holds this object's address, so it must go before the object does.
  _world.RemoveStageHook(FrameStage::Particles, _hook);
}

void RenderSystem::Simulate(float dt) {
  // Index loops: a stop action may deactivate or destroy objects (destruction itself waits for the frame's
  // end, but activation changes run at once).
  const auto& effects = _effects.Items();
  for (size_t i = 0; i < effects.size(); ++i)
    if (effects[i]->IsActiveAndEnabled()) effects[i]->Simulate(dt);
  // Trails get absolute time because their points store timestamps.
  const double now = _world.Time().time;
  const auto& trails = _trails.Items();
  for (size_t i = 0; i < trails.size(); ++i)
    if (trails[i]->IsActiveAndEnabled()) trails[i]->Simulate(now);
}

}  // namespace skyrend
