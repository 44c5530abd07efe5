#pragma once
// Copies of templates kept for reuse, so that objects made and put away all the time (pickups, projectiles)
// cost no allocation once the pool has grown. Acquire hands out a put-away copy of a template (or makes one
// when none is free); Release puts a copy away: deactivated, its tweens killed, kept in its scene. A kept
// copy dies with its scene like any other object; the pool holds handles only and forgets copies that are
// gone. An engine system: made by InstallEngineSystems.
#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Handle.h"

namespace skyrend {

class Component;
class SceneObject;
class Template;
class World;

class TemplatePool {
 public:
  explicit TemplatePool(World& world);
  TemplatePool(const TemplatePool&) = delete;
  TemplatePool& operator=(const TemplatePool&) = delete;

  // A copy of `source` at the pose (in world space), active, as a child of `parent` or a root. A copy handed
  // out before gets OnReused on its IReusable components; its root's local scale is the template's again,
  // as an instantiated copy's is under the same parent.
  SceneObject& Acquire(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                       SceneObject* parent = nullptr);
  // Puts away a copy this pool handed out: it becomes a root again, so that it no longer moves or dies with
  // what held it. Anything else is destroyed as it would have been without a pool. Releasing a copy twice,
  // or one already destroyed, does nothing.
  void Release(SceneObject& object);
  // As Release, but the copy stays where it is in the hierarchy: for copies that belong to what holds them
  // (a counter's own flying coins, kept under it) and go with it.
  void ReleaseInPlace(SceneObject& object);
  // Makes copies of `source` until the pool holds at least `count` of it, built asleep: none of their hooks
  // runs (nor anything they would draw at random) until one is handed out. Their components' OnWarmed makes
  // now what they would make on their first enable (bodies and colliders, out of the simulation), so that
  // handing out a warmed copy allocates no more than handing out a used one.
  void Warm(const Template& source, int count);
  // Holds the pool to `count` copies of `source`: once that many are out, Acquire takes back the copy handed
  // out longest ago that every IReusable in it lets go, and hands it out again where asked. Only when none
  // can be taken back is one more built. 0 lifts the limit.
  void Limit(const Template& source, int count);
  // Hands the free copies of `source` out in the order they were put away, the one put away longest ago
  // first, rather than the first made first: where idle copies are seen (coins at rest under a counter),
  // every copy then takes its turn.
  void HandOutInTurn(const Template& source);

  // Copies of `source` the pool holds, handed out or not; and the ones free to hand out.
  int HeldCount(const Template& source) const;
  int FreeCount(const Template& source) const;
  // The count Limit holds `source` to; 0 when it is not held.
  int LimitOf(const Template& source) const;

 private:
  struct Copy {
    const Template* source;
    Handle<SceneObject> object;
    glm::vec3 scale;
    bool free;
    bool used;
    std::uint64_t handedOut = 0;  // when it was last handed out, in hand-outs of this pool
    std::uint64_t putAway = 0;    // when it was last put away, in releases of this pool
  };
  struct Rule {
    const Template* source;
    int limit = 0;
    bool inTurn = false;
  };
  void ForgetGone();
  void PutAway(SceneObject& object, bool keepParent);
  Rule& RuleFor(const Template& source);
  const Rule* RuleOf(const Template& source) const;
  void Gather(SceneObject& root);
  void RunReused(SceneObject& root);
  void RunWarmed(SceneObject& root);
  Copy* FreeCopy(const Template& source);
  Copy* OldestToTakeBack(const Template& source);
  SceneObject& HandOut(Copy& copy, const glm::vec3& position, const glm::quat& rotation, SceneObject* parent);

  World& _world;
  std::vector<Copy> _copies;
  std::vector<Rule> _rules;
  std::uint64_t _handOuts = 0;
  std::uint64_t _putAways = 0;
  std::vector<Handle<Component>> _scratch;
  std::vector<SceneObject*> _walk;
};

}  // namespace skyrend
