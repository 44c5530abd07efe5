/*
 * Registers the rendering enums, records and components with the type registry, tying content
 * names to members and attaching range checks. Enums and records come first, then the components.
 * Problems are reported under the content field's name, and the checks within a record are
 * independent, so one bad record can report several at once.
 */
#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <string>

#include "platform/content/AccessorField.h"
#include "platform/content/CheckContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TrailRenderer.h"

namespace skyrend {

void RegisterRenderTypes(TypeRegistry& types) {
  // Carries no check of its own here, unlike the particle records below.
  types.AddRecord<PrimitiveMesh>("PrimitiveMesh")
      .Field("primitive", &PrimitiveMesh::primitive)
      .Field("size", &PrimitiveMesh::size)
      .Field("segments", &PrimitiveMesh::segments);
  // The strings are the spellings registered for the values; renaming one breaks content that uses
  // it, while the C++ enumerator can be renamed freely.
  types.AddEnum<LineRenderer::TextureMode>(
      "LineTextureMode",
      {{"Stretch", LineRenderer::TextureMode::Stretch}, {"Tile", LineRenderer::TextureMode::Tile}});

  using PE = ParticleEffect;
  types.AddEnum<PE::Shape>(
      "ParticleShape",
      {{"Point", PE::Shape::Point}, {"Sphere", PE::Shape::Sphere}, {"Cone", PE::Shape::Cone}});
  types.AddEnum<PE::SimulationSpace>("ParticleSimulationSpace", {{"Local", PE::SimulationSpace::Local},
                                                                 {"World", PE::SimulationSpace::World}});
  types.AddEnum<PE::StopAction>("ParticleStopAction", {{"None", PE::StopAction::None},
                                                       {"Disable", PE::StopAction::Disable},
                                                       {"Destroy", PE::StopAction::Destroy}});
  types.AddRecord<PE::Burst>("ParticleBurst")
      .Field("time", &PE::Burst::time)
      .Field("count", &PE::Burst::count)
      .Check([](const PE::Burst& b, CheckContext& c) {
        // Zero passes both checks: a burst at time 0 with count 0 is accepted, a time of -0.5 is
        // reported.
        if (b.time < 0) c.Problem("time", "must be at least 0");
        if (b.count < 0) c.Problem("count", "must be at least 0");
      });
  // The builder is kept in a variable because the seed goes through AccessorField, which takes the
  // builder as an argument, and the check is added after that.
  auto settings = types.AddRecord<PE::Settings>("ParticleEffectSettings");
  settings.Field("duration", &PE::Settings::duration)
      .Field("looping", &PE::Settings::looping)
      .Field("playOnAwake", &PE::Settings::playOnAwake)
      .Field("startDelay", &PE::Settings::startDelay)
      .Field("startLifetime", &PE::Settings::startLifetime)
      .Field("startSpeed", &PE::Settings::startSpeed)
      .Field("startSize", &PE::Settings::startSize)
      .Field("endSize", &PE::Settings::endSize)
      .Field("startColor", &PE::Settings::startColor)
      .Field("endColor", &PE::Settings::endColor)
      .Field("gravityModifier", &PE::Settings::gravityModifier)
      .Field("emissionRate", &PE::Settings::emissionRate)
      .Field("bursts", &PE::Settings::bursts)
      .Field("maxParticles", &PE::Settings::maxParticles)
      .Field("shape", &PE::Settings::shape)
      .Field("shapeRadius", &PE::Settings::shapeRadius)
      .Field("shapeAngle", &PE::Settings::shapeAngle)
      .Field("simulationSpace", &PE::Settings::simulationSpace)
      .Field("stopAction", &PE::Settings::stopAction);
  // Whole numbers in content; 0 takes the seed from the object's id.
  AccessorField(
      settings, "randomSeed",
      [](const PE::Settings& s) { return static_cast<int>(s.randomSeed & 0x7FFFFFFFu); },
      [](PE::Settings& s, int seed) -> std::string {
        // Refused before anything is stored, so the old seed stays. Without this test the cast
        // below would turn -1 into 4294967295. The getter masks off the top bit for the same
        // range: a seed of 0x80000005 set elsewhere reads as 5, never as a negative number this
        // setter would refuse.
        if (seed < 0) return "must be at least 0";
        s.randomSeed = static_cast<std::uint32_t>(seed);
        return {};
      });
  settings.Check([](const PE::Settings& s, CheckContext& c) {
    // Written as a negated comparison so that NaN is reported too, since every ordered comparison
    // with NaN is false. A duration of 0.005 is reported; 0.01 passes.
    if (!(s.duration >= 0.01f)) c.Problem("duration", "must be at least 0.01 seconds");
    if (s.startDelay < 0) c.Problem("startDelay", "must be at least 0");
    if (s.startLifetime < 0) c.Problem("startLifetime", "must be at least 0");
    if (s.startSize < 0) c.Problem("startSize", "must be at least 0");
    if (s.endSize < 0) c.Problem("endSize", "must be at least 0");
    if (s.emissionRate < 0) c.Problem("emissionRate", "must be at least 0");
    if (s.maxParticles < 0) c.Problem("maxParticles", "must be at least 0");
    if (s.shapeRadius < 0) c.Problem("shapeRadius", "must be at least 0");
    // Both ends are allowed: 0 and 90 pass, 90.5 and NaN are reported.
    if (!(s.shapeAngle >= 0 && s.shapeAngle <= 90)) c.Problem("shapeAngle", "must be from 0 to 90 degrees");
  });

  types.AddComponent<MeshFilter>();
  // Naming Renderer as the base gives these kinds the shared "material" field from
  // Renderer::Describe, so their own descriptions need not repeat it.
  types.AddComponent<MeshRenderer, Renderer>();
  types.AddComponent<LineRenderer, Renderer>();
  types.AddComponent<TrailRenderer, Renderer>();
  types.AddComponent<GroundProjector, Renderer>();
  // Registered without the Renderer base, so it does not get the "material" field that way.
  types.AddComponent<ParticleEffect>();
  types.AddComponent<OffScreenIndicatorTarget>();
}

}  // namespace skyrend
