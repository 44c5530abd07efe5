#pragma once
// A particle emitter. It plays when its object is enabled unless authored otherwise, so instantiating an
// explosion is all it takes to show one; with the Destroy stop action it removes its object once it has
// finished (no more emission and no live particle), or puts it back in the world's TemplatePool when the
// pool handed it out, so a pooled burst is shown again by the next Acquire. Particles are simulated in the
// frame's Particles stage with game time. Randomness comes from the effect's own seeded source, so runs
// repeat.
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class ParticleEffect final : public Component {
 public:
  enum class StopAction { None, Disable, Destroy };
  enum class Shape { Point, Sphere, Cone };
  enum class SimulationSpace { Local, World };
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 0;
  };
  // The authored settings; change them before playing.
  struct Settings {
    float duration = 5.0f;  // one cycle; at least 0.01
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float endSize = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;  // times 9.81 downwards
    float emissionRate = 10.0f;    // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 1000;
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees around local +Z, for the cone
    SimulationSpace simulationSpace = SimulationSpace::Local;
    StopAction stopAction = StopAction::None;
    std::uint32_t randomSeed = 0;  // 0: taken from the object's id
  };
  struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
  };

  SKYREND_COMPONENT_NAME(ParticleEffect)

  Settings& EditSettings() { return _settings; }
  const Settings& GetSettings() const { return _settings; }

  // Starts (or keeps) playing; effects on child objects follow unless asked not to.
  void Play(bool withChildren = true);
  // Stops emitting; live particles play out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear();
  // Makes `count` particles at once (also while stopped).
  void Emit(int count);

  // Playing from Play() until Stop() or until a non-looping effect has finished.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  std::span<const Particle> Particles() const { return _particles; }
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  // Seconds since Play().
  float Time() const { return _time; }

  // Called by the RenderSystem once per frame.
  void Simulate(float dt);

  static void Describe(TypeBuilder<ParticleEffect>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlaySelf();
  // The effects on this object and below it.
  const std::vector<ParticleEffect*>& Children();
  void StopSelf(bool clear);
  void EmitParticles(long long count);
  long long BurstCount(float from, float to) const;

  Settings _settings;
  std::vector<Particle> _particles;
  std::vector<ParticleEffect*> _children;
  bool _playing = false;
  bool _emitting = false;
  bool _stopActionDue = false;
  float _time = 0;
  float _emittedUpTo = 0;  // cycle time up to which emission was done
  float _rateDebt = 0;     // fraction of a particle owed by the emission rate
  Random _random{1};
  std::uint32_t _plays = 0;
};

}  // namespace skyrend
