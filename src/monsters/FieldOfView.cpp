/*
 * Does two independent jobs with the same cone settings. A search gathers colliders through
 * Candidates and then filters them one at a time through Visible, so the caller can stop at the
 * first match. Drawing casts a fan of rays after every frame, refines the places where
 * neighbouring rays disagree, and turns the end points into a triangle fan. Obstacles in
 * obstacleMask cut both.
 */
#include "monsters/FieldOfView.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/World.h"

namespace skyrend {

int FieldOfView::Candidates() {
  _visibleTargets.clear();
  PhysicsSystem& physics = GetWorld().System<PhysicsSystem>();
  // Every collider in reach counts, however crowded the cone: a full buffer may have left some out, so it
  // grows and the query runs again. The buffer keeps its size, so searches allocate only while it grows.
  if (_candidates.empty()) _candidates.resize(InitialCandidates);
  for (;;) {
    const int n = physics.OverlapSphereNonAlloc(Owner().Position(), viewRadius, _candidates, targetMask);
    // A count equal to the buffer size is treated as possibly cut short: exactly 64 colliders lead
    // to a second query with room for 128. Entries past the returned count may be left from
    // earlier searches and must not be read.
    if (static_cast<size_t>(n) < _candidates.size()) return n;
    _candidates.resize(_candidates.size() * 2);
  }
}

SceneObject* FieldOfView::Visible(int candidate) {
  Collider* collider = _candidates[static_cast<size_t>(candidate)];
  if (!collider) return nullptr;
  SceneObject& t = collider->Owner();
  const glm::vec3 origin = Owner().Position();
  const glm::vec3 toTarget = t.Position() - origin;
  const float dist = glm::length(toTarget);
  // A target right at the sensor has no direction: its angle counts as 0 and nothing can stand between.
  if (dist > 0.0f) {
    const glm::vec3 dir = toTarget / dist;
    // viewAngle is the full opening, so 90 degrees accepts angles strictly below 45 to either
    // side. The test uses the object's position, not the nearest point of its collider.
    if (!(MathUtil::Angle(Owner().Forward(), dir) < viewAngle / 2.0f)) return nullptr;
    if (GetWorld().System<PhysicsSystem>().Raycast(origin, dir, dist, nullptr, obstacleMask)) return nullptr;
  } else if (!(0.0f < viewAngle / 2.0f)) {
    return nullptr;
  }
  // Listeners run before the target joins _visibleTargets, and also for targets that lack the
  // component the search wants.
  SightedTarget.Raise(t);
  _visibleTargets.push_back(&t);
  return &t;
}

void FieldOfView::OnStart() {
  _viewMesh = std::make_shared<Mesh>("View Mesh");
  if (MeshFilter* filter = viewMeshFilter.Get()) filter->SetSharedMesh(_viewMesh);
}

void FieldOfView::OnAfterFrame(float) {
  DrawFieldOfView();
}

// Angles are measured from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0). The heading in
// DrawFieldOfView uses the same convention, and the two must stay in step.
glm::vec3 FieldOfView::DirectionFromAngle(float globalAngle) const {
  const float rad = globalAngle * MathUtil::Deg2Rad;
  return {std::sin(rad), 0.0f, std::cos(rad)};
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
  const glm::vec3 dir = DirectionFromAngle(globalAngle);
  const glm::vec3 origin = Owner().Position();
  RaycastHit hit;
  if (GetWorld().System<PhysicsSystem>().Raycast(origin, dir, viewRadius, &hit, obstacleMask))
    return {true, hit.point, hit.distance, globalAngle};
  return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

// Bisects between two rays that disagree. A middle ray that matches minCast moves the lower bound,
// and any other moves the upper one, so 4 iterations narrow a 2 degree gap to 0.125. An end that
// never moves stays at zero, which the caller reads as no point.
void FieldOfView::FindEdge(ViewCastInfo minCast, ViewCastInfo maxCast, glm::vec3& a, glm::vec3& b) const {
  float minAngle = minCast.angle;
  float maxAngle = maxCast.angle;
  a = glm::vec3(0.0f);
  b = glm::vec3(0.0f);
  for (int i = 0; i < edgeResolveIterations; ++i) {
    const float angle = (minAngle + maxAngle) / 2.0f;
    const ViewCastInfo cast = ViewCast(angle);
    const bool exceeded = std::fabs(minCast.distance - cast.distance) > edgeDstThreshold;
    if (cast.hit == minCast.hit && !exceeded) {
      minAngle = angle;
      a = cast.point;
    } else {
      maxAngle = angle;
      b = cast.point;
    }
  }
}

void FieldOfView::DrawFieldOfView() {
  if (!_viewMesh) return;
  // 90 degrees at 0.5 rays per degree gives 45 steps of 2 degrees, and 46 rays because both
  // borders are cast. That allows at most 45 * 3 + 1 = 136 points.
  const int steps = static_cast<int>(std::lround(viewAngle * meshResolution));
  if (steps <= 0) return;
  const float stepAngle = viewAngle / static_cast<float>(steps);
  const glm::vec3 forward = Owner().Forward();
  const float heading = std::atan2(forward.x, forward.z) * MathUtil::Rad2Deg;
  // Every step adds its own point and at most the two ends of an edge: with room for that many the cone is
  // rebuilt every frame without allocating, however the obstacles around it move.
  const std::size_t mostPoints = static_cast<std::size_t>(steps) * 3 + 1;
  _viewPoints.reserve(mostPoints);
  _vertices.reserve(mostPoints + 1);
  _triangles.reserve((mostPoints - 1) * 3);
  _viewMesh->Reserve(mostPoints + 1, (mostPoints - 1) * 3);
  _viewPoints.clear();
  ViewCastInfo previous;
  for (int i = 0; i <= steps; ++i) {
    const float angle = heading - viewAngle / 2.0f + stepAngle * static_cast<float>(i);
    const ViewCastInfo cast = ViewCast(angle);
    if (i > 0) {
      const bool exceeded = std::fabs(previous.distance - cast.distance) > edgeDstThreshold;
      // Two rays that both miss need no edge: each ends at viewRadius. Two hits count as different
      // surfaces only when their distances differ by more than the threshold.
      if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
        glm::vec3 a, b;
        FindEdge(previous, cast, a, b);
        if (a != glm::vec3(0.0f)) _viewPoints.push_back(a);
        if (b != glm::vec3(0.0f)) _viewPoints.push_back(b);
      }
    }
    _viewPoints.push_back(cast.point);
    previous = cast;
  }
  const size_t vertexCount = _viewPoints.size() + 1;
  _vertices.resize(vertexCount);
  // At least one step means at least two points, so vertexCount is 3 or more and the subtraction
  // cannot wrap.
  _triangles.resize((vertexCount - 2) * 3);
  _vertices[0] = glm::vec3(0.0f);
  for (size_t i = 0; i + 1 < vertexCount; ++i) {
    // Points become local to the owner and are pushed along its forward axis by maskCutawayDst,
    // while the tip at vertex 0 stays put.
    _vertices[i + 1] = Owner().InverseTransformPoint(_viewPoints[i]) + glm::vec3(0, 0, 1) * maskCutawayDst;
    if (i + 2 < vertexCount) {
      // Each triangle joins the tip to two neighbouring points: 5 points make 4 triangles, and the
      // last point starts none.
      _triangles[i * 3] = 0;
      _triangles[i * 3 + 1] = static_cast<std::uint32_t>(i + 1);
      _triangles[i * 3 + 2] = static_cast<std::uint32_t>(i + 2);
    }
  }
  _viewMesh->Clear();
  _viewMesh->SetVertices(_vertices);
  _viewMesh->SetTriangles(_triangles);
  _viewMesh->RecalculateNormals();
}

void FieldOfView::Describe(TypeBuilder<FieldOfView>& type) {
  type.Field("viewRadius", &FieldOfView::viewRadius)
      .Field("viewAngle", &FieldOfView::viewAngle)
      .Field("targetMask", &FieldOfView::targetMask)
      .Field("obstacleMask", &FieldOfView::obstacleMask)
      .Field("meshResolution", &FieldOfView::meshResolution)
      .Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations)
      .Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold)
      .Field("maskCutawayDst", &FieldOfView::maskCutawayDst)
      .Field("viewMeshFilter", &FieldOfView::viewMeshFilter)
      .Check([](const FieldOfView& f, CheckContext& c) {
        if (f.viewRadius < 0) c.Problem("viewRadius", "must be at least 0");
        // Written as a negated range so that NaN is reported too.
        if (!(f.viewAngle >= 0 && f.viewAngle <= 360))
          c.Problem("viewAngle", "must be from 0 to 360 degrees");
        if (f.meshResolution < 0) c.Problem("meshResolution", "must be at least 0");
        if (f.edgeResolveIterations < 0) c.Problem("edgeResolveIterations", "must be at least 0");
      });
}

}  // namespace skyrend
