#pragma once
// A monster's vision cone: finds visible targets when asked and draws the cone (cut where obstacles block
// it) into a mesh after every frame, so the cone is only rebuilt while its object is active.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Mesh;
class MeshFilter;

class FieldOfView : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(FieldOfView)

  float viewRadius = 0.0f;
  // Full opening, degrees.
  float viewAngle = 0.0f;
  LayerBits targetMask;
  LayerBits obstacleMask;
  // Rays per degree of the drawn cone.
  float meshResolution = 0.0f;
  int edgeResolveIterations = 0;
  float edgeDstThreshold = 0.0f;
  float maskCutawayDst = 0.1f;
  Handle<MeshFilter> viewMeshFilter;

  // Targets met by the last search, up to and including the one returned.
  const std::vector<SceneObject*>& VisibleTargets() const { return _visibleTargets; }
  Event<SceneObject&> SightedTarget;

  // Searches now: the first visible target whose object carries a component T.
  template <class T>
  bool TryFindVisibleTarget(T*& found) {
    found = nullptr;
    const int count = Candidates();
    for (int i = 0; i < count; ++i) {
      SceneObject* t = Visible(i);
      if (!t) continue;
      if (T* c = t->GetComponent<T>()) {
        found = c;
        return true;
      }
    }
    return false;
  }

  const std::shared_ptr<Mesh>& ViewMesh() const { return _viewMesh; }

  static void Describe(TypeBuilder<FieldOfView>& type);

 protected:
  void OnStart() override;
  void OnAfterFrame(float dt) override;

 private:
  struct ViewCastInfo {
    bool hit = false;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    float angle = 0.0f;
  };

  // Clears the visible targets and gathers the colliders in reach; returns how many.
  int Candidates();
  // The candidate's object when it lies inside the cone in plain sight (raising SightedTarget), or null.
  SceneObject* Visible(int candidate);
  void DrawFieldOfView();
  ViewCastInfo ViewCast(float globalAngle) const;
  void FindEdge(ViewCastInfo minCast, ViewCastInfo maxCast, glm::vec3& a, glm::vec3& b) const;
  glm::vec3 DirectionFromAngle(float globalAngle) const;

  std::vector<SceneObject*> _visibleTargets;
  static constexpr size_t InitialCandidates = 64;
  std::vector<Collider*> _candidates;
  std::shared_ptr<Mesh> _viewMesh;
  // Reused by every rebuild, so drawing allocates nothing once the cone has been drawn once.
  std::vector<glm::vec3> _viewPoints;
  std::vector<glm::vec3> _vertices;
  std::vector<std::uint32_t> _triangles;
};

}  // namespace skyrend
