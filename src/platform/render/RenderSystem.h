#pragma once
// What there is to draw, kept for the renderer so it never has to walk the scenes: renderers of every kind,
// particle effects and off-screen indicator targets, each from its creation to its destruction (check
// IsActiveAndEnabled before drawing). In the Particles stage it steps particle effects and trails.
//
// Reached as the World service RenderSystem; make it before the scenes' objects and destroy it before the
// world (objects made earlier are picked up when it is made).
#include <optional>
#include <vector>

#include "platform/render/RenderQuality.h"
#include "platform/scene/ComponentList.h"

namespace skyrend {

class World;
class Renderer;
class TrailRenderer;
class ParticleEffect;
class OffScreenIndicatorTarget;

class RenderSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  const std::vector<Renderer*>& Renderers() const { return _renderers.Items(); }
  const std::vector<ParticleEffect*>& ParticleEffects() const { return _effects.Items(); }
  const std::vector<OffScreenIndicatorTarget*>& IndicatorTargets() const { return _indicators.Items(); }

  // One Particles stage: live particle effects, then live trails.
  void Simulate(float dt);

  // The quality the game asks to be drawn at (the command line, then the player's setting); the host hands
  // it to the window before the next frame is drawn. Without a window it is only remembered.
  const std::optional<RenderQuality>& RequestedQuality() const { return _requestedQuality; }
  void RequestQuality(RenderQuality quality) { _requestedQuality = quality; }

 private:
  friend class Renderer;
  friend class TrailRenderer;
  friend class ParticleEffect;
  friend class OffScreenIndicatorTarget;

  World& _world;
  int _hook = 0;
  ComponentList<Renderer> _renderers;
  ComponentList<TrailRenderer> _trails;
  ComponentList<ParticleEffect> _effects;
  ComponentList<OffScreenIndicatorTarget> _indicators;
  std::optional<RenderQuality> _requestedQuality;
};

}  // namespace skyrend
