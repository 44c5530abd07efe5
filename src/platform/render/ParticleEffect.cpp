/*
 * Runs a particle emitter as a clock plus a list of live particles. PlaySelf resets the clock and
 * reseeds the random source; Simulate then ages and moves what lives, turns the elapsed stretch of
 * cycle time into a count from rate and bursts, and hands it to EmitParticles, which caps and
 * places the new ones. Emission and life end separately: _emitting drops first, and the stop
 * action waits until the list is empty too.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/AccessorField.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float Gravity = 9.81f;
constexpr int ParticleLimit = 100000;
// Durations are divided by in BurstCount, so zero, negative and non-finite values all become 0.01.
float MinDuration(float d) {
  return std::isfinite(d) ? std::max(d, 0.01f) : 0.01f;
}
}  // namespace

void ParticleEffect::OnCreate() {
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_effects.Add(this);
}

void ParticleEffect::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_effects.Remove(this);
}

void ParticleEffect::OnEnable() {
  // Children with their own play-on-awake start themselves as they are enabled.
  if (_settings.playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() {
  // A hidden effect holds nothing: it starts afresh when shown again.
  _particles.clear();
  // Dropping _stopActionDue as well means hiding an effect cancels its pending stop action.
  _playing = _emitting = _stopActionDue = false;
}

void ParticleEffect::Play(bool withChildren) {
  PlaySelf();
  if (withChildren)
    for (auto* child : Children())
      if (child != this) child->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren, bool clear) {
  StopSelf(clear);
  if (withChildren)
    for (auto* child : Children())
      if (child != this) child->StopSelf(clear);
}

const std::vector<ParticleEffect*>& ParticleEffect::Children() {
  // Kept between calls: a pooled effect is played and stopped over and over.
  _children.clear();
  Owner().GetComponentsInChildren(_children);
  return _children;
}

void ParticleEffect::PlaySelf() {
  // Playing again while playing changes nothing; the clock and random sequence carry on.
  if (_playing) return;
  _playing = _emitting = _stopActionDue = true;
  _time = 0;
  _emittedUpTo = -1.0f;  // so that a burst at time 0 fires on the first step
  _rateDebt = 0;
  const std::uint64_t seed =
      _settings.randomSeed ? _settings.randomSeed : (std::uint64_t(Id().generation) << 32) | Id().index;
  // Counting plays gives each replay a different sequence, yet the same seed and play number
  // always give the same one.
  _random.Reseed(seed * 31 + ++_plays);
  _particles.reserve(static_cast<size_t>(std::clamp(_settings.maxParticles, 0, ParticleLimit)));
}

void ParticleEffect::StopSelf(bool clear) {
  // _stopActionDue stays set, so the stop action still runs in Simulate once the last particle is
  // gone.
  _playing = _emitting = false;
  if (clear) _particles.clear();
}

void ParticleEffect::Clear() {
  _particles.clear();
}

void ParticleEffect::Emit(int count) {
  if (count > 0) EmitParticles(count);
}

void ParticleEffect::EmitParticles(long long count) {
  const long long room =
      std::clamp(_settings.maxParticles, 0, ParticleLimit) - static_cast<long long>(_particles.size());
  // Particles over the limit are dropped, not postponed. If maxParticles was lowered below the
  // live count, room is negative and the loop does not run.
  count = std::min(count, room);
  const bool world = _settings.simulationSpace == SimulationSpace::World;
  for (long long i = 0; i < count; ++i) {
    glm::vec3 direction, position;
    switch (_settings.shape) {
      case Shape::Point:
        direction = _random.OnUnitSphere();
        position = glm::vec3(0.0f);
        break;
      case Shape::Sphere:
        direction = _random.OnUnitSphere();
        // The cube root spreads points evenly through the volume: a random value of 0.125 gives
        // half the radius, and that inner ball holds an eighth of the volume.
        position = direction * (_settings.shapeRadius * std::cbrt(_random.Value()));
        break;
      case Shape::Cone:
      default: {
        // The tangent grows without bound towards 90 degrees, so the angle stops at 89.
        float spread = std::tan(std::clamp(_settings.shapeAngle, 0.0f, 89.0f) * Pi / 180.0f);
        float a = _random.Value() * 2.0f * Pi;
        float r = std::sqrt(_random.Value());
        glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
        position = glm::vec3(disc * _settings.shapeRadius, 0.0f);
        // The same disc point sets place and tilt: the centre goes straight along +Z, the rim
        // leans by the full shapeAngle.
        direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
      }
    }
    Particle p;
    // World-space particles are transformed once, here, so they stay behind when the emitter
    // moves.
    p.position = world ? Owner().TransformPoint(position) : position;
    p.velocity = (world ? Owner().TransformDirection(direction) : direction) * _settings.startSpeed;
    p.lifetime = std::max(_settings.startLifetime, 1e-3f);
    _particles.push_back(p);
  }
}

long long ParticleEffect::BurstCount(float from, float to) const {
  // Occurrences of each burst in the cycle-time window (from, to].
  const float d = MinDuration(_settings.duration);
  long long total = 0;
  for (const Burst& b : _settings.bursts) {
    if (b.count <= 0 || b.time < 0) continue;
    if (_settings.looping) {
      // Occurrence k falls at b.time + k * d. With time 1, d 5 and the window (5.9, 6.1], first
      // and last are both 1, so it fires once. The start value of -1 can give a negative first,
      // which is raised to 0.
      long long first = static_cast<long long>(std::floor((from - b.time) / d)) + 1;
      long long last = static_cast<long long>(std::floor((to - b.time) / d));
      first = std::max(first, 0LL);
      if (last >= first) total += (last - first + 1) * b.count;
    } else if (b.time > from && b.time <= to && b.time <= d) {
      total += b.count;
    }
  }
  return total;
}

void ParticleEffect::Simulate(float dt) {
  if (!(dt >= 0.0f) || !std::isfinite(dt)) dt = 0;
  // Live particles age and move first, so new ones start their life at their emitter.
  const glm::vec3 gravityWorld(0.0f, -Gravity * _settings.gravityModifier, 0.0f);
  // Local particles turn with the object, so gravity is rotated into its frame to keep pulling
  // down in the world.
  const glm::vec3 gravity = _settings.simulationSpace == SimulationSpace::World
                                ? gravityWorld
                                : glm::inverse(Owner().Rotation()) * gravityWorld;
  size_t kept = 0;
  for (size_t i = 0; i < _particles.size(); ++i) {
    Particle p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // Survivors are packed to the front in order; kept never passes i, so no unread particle is
    // overwritten.
    _particles[kept++] = p;
  }
  _particles.resize(kept);

  if (_emitting) {
    _time += dt;
    const float cycleTime = _time - _settings.startDelay;
    if (cycleTime >= 0.0f) {
      const float d = MinDuration(_settings.duration);
      const float to = _settings.looping ? cycleTime : std::min(cycleTime, d);
      const float from = _emittedUpTo;
      if (to > from) {
        // At 10 per second a step of 0.25 owes 2.5: two are emitted and 0.5 carries over. Raising
        // from to 0 keeps the -1 start mark from counting as a second of emission.
        _rateDebt += std::max(0.0f, _settings.emissionRate) * (to - std::max(from, 0.0f));
        long long fromRate = static_cast<long long>(std::floor(_rateDebt));
        _rateDebt -= static_cast<float>(fromRate);
        EmitParticles(fromRate + BurstCount(from, to));
        _emittedUpTo = to;
      }
      // Tested after emitting, so the last stretch up to d is still filled.
      if (!_settings.looping && cycleTime >= d) _emitting = false;
    }
  }

  if (!_emitting && _particles.empty()) {
    _playing = false;
    if (_stopActionDue) {
      // Only PlaySelf sets this, so the action runs at most once per play, and particles from Emit
      // alone do not trigger it.
      _stopActionDue = false;
      switch (_settings.stopAction) {
        case StopAction::Destroy:
          // The pool destroys what it did not hand out.
          if (TemplatePool* pool = GetWorld().FindSystem<TemplatePool>())
            pool->Release(Owner());
          else
            GetWorld().Destroy(&Owner());
          break;
        case StopAction::Disable:
          Owner().SetActive(false);
          break;
        case StopAction::None:
          break;
      }
    }
  }
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  return Color::Lerp(_settings.startColor, _settings.endColor, p.age / p.lifetime);
}

float ParticleEffect::SizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return _settings.startSize + (_settings.endSize - _settings.startSize) * t;
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
  // The settings record (ParticleEffectSettings) carries its own checks.
  type.Field("settings", &ParticleEffect::_settings);
}

}  // namespace skyrend
