/*
 * Answers nearest-point, ray, path and surface-move queries on a navigation mesh held as a single
 * Detour tile. The constructor checks and copies the tile, gives its polygons flags derived from
 * their areas, then sizes the query and scratch buffers by polygon count. A query starts from a
 * polygon, either found by FindNearest or carried in the caller's NavLocation, and turns the area
 * mask into a Detour filter. The const methods share one query object and the scratch vectors, so
 * calls on the same mesh must not run at the same time.
 */
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Errors.h"
#include "platform/nav/NavAreaFlags.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavTileCheck.h"

namespace skyrend {
namespace {

// moveAlongSurface searches a small neighbourhood with a tiny node pool; longer moves are split.
constexpr float MaxSurfaceStep = 0.5f;
// Boxes beyond this would only lose precision; no arena is this large.
constexpr float MaxExtent = 1e6f;

// Detour objects come from Detour's own allocator, so they must go back through its free
// functions, not delete.
struct MeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Detour hands over the polygons overlapping the search box in batches, so the best candidate is
// kept across process calls. Distance is plain 3D distance to the closest point on each polygon;
// on a tie the first one stays. With no candidate, Best keeps polygon 0, which reads as not found.
class NearestPolygon : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const glm::vec3& center) : _query(query), _center(center) {}

  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      glm::vec3 closest;
      if (dtStatusFailed(_query.closestPointOnPoly(refs[i], &_center.x, &closest.x, nullptr))) continue;
      float d2 = dtVdistSqr(&_center.x, &closest.x);
      if (d2 < _bestDistanceSquared) {
        _bestDistanceSquared = d2;
        _best = NavLocation{refs[i], closest};
      }
    }
  }
  const NavLocation& Best() const { return _best; }

 private:
  const dtNavMeshQuery& _query;
  glm::vec3 _center;
  NavLocation _best;
  float _bestDistanceSquared = FLT_MAX;
};

}  // namespace

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  // Declared after mesh so that it is destroyed first: the query holds a pointer to the mesh.
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  NavAreaFlags flags;
  NavBuildSettings settings;
  std::uint64_t sourceHash = 0;
  int polygonCount = 0;
  // Scratch for path searches, sized for a path through every polygon.
  mutable std::vector<dtPolyRef> polys;
  mutable std::vector<float> straight;

  dtQueryFilter Filter(std::uint32_t areaMask) const {
    dtQueryFilter filter;
    // A polygon passes when it shares a bit with these flags. A mask naming only areas this mesh
    // doesn't use gives 0, and nothing passes.
    filter.setIncludeFlags(flags.FlagsFor(areaMask));
    filter.setExcludeFlags(0);
    return filter;
  }

  // getPolyHeight refuses points exactly on an edge; the closest point then gives the height.
  float HeightAt(dtPolyRef ref, const glm::vec3& position) const {
    float height = position.y;
    if (dtStatusSucceed(query->getPolyHeight(ref, &position.x, &height))) return height;
    glm::vec3 closest;
    if (dtStatusSucceed(query->closestPointOnPoly(ref, &position.x, &closest.x, nullptr))) return closest.y;
    return position.y;
  }
};

NavMesh::NavMesh(const NavMeshData& data) : _impl(std::make_unique<Impl>()) {
  if (data.Empty()) throw InvalidOperationError("navigation mesh data is empty");
  // Detour's init checks little beyond the header's magic and version, so the layout is checked
  // before Detour follows its counts.
  if (std::string problem = NavTileCheck::Validate(data.Tile()); !problem.empty())
    throw InvalidOperationError("navigation mesh data is invalid: " + problem);
  _impl->settings = data.Settings();
  _impl->sourceHash = data.SourceHash();

  const int size = static_cast<int>(data.Tile().size());
  // Allocated with dtAlloc because DT_TILE_FREE_DATA makes the mesh release the tile with dtFree.
  auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
  if (!tile) throw InvalidOperationError("out of memory for the navigation mesh");
  std::memcpy(tile, data.Tile().data(), static_cast<std::size_t>(size));
  _impl->mesh.reset(dtAllocNavMesh());
  if (!_impl->mesh) {
    dtFree(tile);
    throw InvalidOperationError("out of memory for the navigation mesh");
  }
  if (dtStatusFailed(_impl->mesh->init(tile, size, DT_TILE_FREE_DATA))) {
    // The mesh owns the copy only once init has succeeded; until then each failure has to free it
    // here.
    dtFree(tile);
    throw InvalidOperationError("navigation mesh data was refused by Detour");
  }

  // Flags are derived from the areas here rather than trusted from the file, so filters and areas always
  // agree.
  const dtNavMesh& mesh = *_impl->mesh;
  const dtMeshTile* meshTile = mesh.getTile(0);
  _impl->polygonCount = meshTile->header->polyCount;
  std::vector<std::uint8_t> areas(static_cast<std::size_t>(_impl->polygonCount));
  for (int i = 0; i < _impl->polygonCount; ++i) areas[i] = meshTile->polys[i].getArea();
  if (!_impl->flags.Assign(areas))
    throw InvalidOperationError("navigation mesh data has unusable area types");
  // A polygon's ref is the tile's base ref with the polygon index in its low bits, so OR-ing in i
  // gives polygon i.
  const dtPolyRef base = mesh.getPolyRefBase(meshTile);
  for (int i = 0; i < _impl->polygonCount; ++i)
    _impl->mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), _impl->flags.FlagOf(areas[i]));

  // Detour refuses more than 65535 nodes, hence the upper clamp. 10 polygons give 64 nodes, 1000
  // give 1016.
  _impl->query.reset(dtAllocNavMeshQuery());
  // One search node per polygon: a path search never runs out of nodes.
  const int maxNodes = std::clamp(_impl->polygonCount + 16, 64, 65535);
  if (!_impl->query || dtStatusFailed(_impl->query->init(_impl->mesh.get(), maxNodes)))
    throw InvalidOperationError("navigation mesh query could not be set up");
  _impl->polys.resize(static_cast<std::size_t>(_impl->polygonCount));
  // Three floats per corner, with room for the start, the end and one corner per polygon: 5
  // polygons give 7 corners, 21 floats.
  _impl->straight.resize(3 * (static_cast<std::size_t>(_impl->polygonCount) + 2));
}

NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::Settings() const {
  return _impl->settings;
}
std::uint64_t NavMesh::SourceHash() const {
  return _impl->sourceHash;
}
int NavMesh::PolygonCount() const {
  return _impl->polygonCount;
}

// The default settings give 2 * 0.5 + 2 / 6, about 1.33, sideways and 2 up and down. The floor of
// 1 keeps snapping usable for very small agents.
glm::vec3 NavMesh::SnapExtents() const {
  const NavBuildSettings& s = _impl->settings;
  const float horizontal = std::max(1.0f, 2.0f * s.agentRadius + 2.0f * s.cellSize);
  return {horizontal, std::max(1.0f, s.agentHeight), horizontal};
}

NavLocation NavMesh::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents,
                                 std::uint32_t areaMask) const {
  // Written as a negated >= so that NaN extents are refused too. Infinite extents pass and are cut
  // to MaxExtent below.
  if (!IsFinite(position) || !(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return {};
  const glm::vec3 extents = glm::min(halfExtents, glm::vec3(MaxExtent));
  const dtQueryFilter filter = _impl->Filter(areaMask);
  NearestPolygon nearest(*_impl->query, position);
  _impl->query->queryPolygons(&position.x, &extents.x, &filter, &nearest);
  return nearest.Best();
}

bool NavMesh::SamplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                             NavHit* hit) const {
  if (hit) *hit = NavHit{};
  if (!(maxDistance >= 0)) return false;
  // Detour searches a box; the sphere is the box's nearest point checked against the true distance.
  NavLocation nearest = FindNearest(position, glm::vec3(maxDistance), areaMask);
  if (!nearest.Valid()) return false;
  const float distance = glm::distance(position, nearest.position);
  // A point 0.9 away in both x and z lies in the box for maxDistance 1 but is about 1.27 away, so
  // it is rejected here.
  if (distance > maxDistance) return false;
  if (hit) {
    hit->position = nearest.position;
    hit->distance = distance;
    hit->mask = AreaMaskOf(nearest.polygon);
    hit->hit = true;
  }
  return true;
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, NavHit* hit) const {
  if (hit) *hit = NavHit{};
  NavLocation start = FindNearest(from, SnapExtents(), areaMask);
  // Without a usable start or end the ray counts as blocked at distance 0, so a false result
  // always means a ray that ran to its end.
  if (!start.Valid() || !IsFinite(to)) {
    if (hit) {
      hit->position = from;
      hit->distance = 0.0f;
      hit->hit = true;
    }
    return true;
  }
  const dtQueryFilter filter = _impl->Filter(areaMask);
  float t = 0.0f;
  glm::vec3 normal(0.0f);
  int visited = 0;
  dtStatus status =
      _impl->query->raycast(start.polygon, &start.position.x, &to.x, &filter, &t, &normal.x,
                            _impl->polys.data(), &visited, static_cast<int>(_impl->polys.size()));
  if (dtStatusFailed(status) || visited == 0) {
    if (hit) {
      hit->position = start.position;
      hit->distance = 0.0f;
      hit->hit = true;
    }
    return true;
  }
  // Detour sets t to FLT_MAX when the ray reaches its end, and to the fraction travelled when it
  // meets a wall: from x = 0 to x = 10, t = 0.4 stops at x = 4.
  const bool blocked = t <= 1.0f;
  glm::vec3 end = blocked ? start.position + (to - start.position) * t : to;
  const dtPolyRef last = _impl->polys[static_cast<std::size_t>(visited - 1)];
  // The ray is traced on the ground plane only, so the height comes from the last polygon crossed.
  // This must precede the distance below, which is measured in 3D.
  end.y = _impl->HeightAt(last, end);
  if (hit) {
    hit->position = end;
    hit->normal = blocked ? normal : glm::vec3(0.0f);
    hit->distance = glm::distance(start.position, end);
    hit->mask = AreaMaskOf(last);
    hit->hit = blocked;
  }
  return blocked;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask,
                            NavPath* path) const {
  NavPath local;
  NavPath& out = path ? *path : local;
  // A start with no mesh nearby arrives as polygon 0, which FindPath answers with false and an
  // Invalid status.
  return FindPath(FindNearest(from, SnapExtents(), areaMask), to, areaMask, &out);
}

// Works in two stages: findPath gives the chain of polygons to cross, then findStraightPath pulls
// a line taut through them and yields the corners.
bool NavMesh::FindPath(const NavLocation& from, const glm::vec3& to, std::uint32_t areaMask,
                       NavPath* path) const {
  NavPath local;
  NavPath& out = path ? *path : local;
  out.status = NavPathStatus::Invalid;
  // Clearing keeps the vector's capacity, which NavAgent::Plan relies on to replan without
  // allocating.
  out.corners.clear();
  if (!from.Valid()) return false;
  const NavLocation end = FindNearest(to, SnapExtents(), areaMask);
  if (!end.Valid()) return false;

  const dtQueryFilter filter = _impl->Filter(areaMask);
  auto& polys = _impl->polys;
  int count = 0;
  dtStatus status = _impl->query->findPath(from.polygon, end.polygon, &from.position.x, &end.position.x,
                                           &filter, polys.data(), &count, static_cast<int>(polys.size()));
  if (dtStatusFailed(status) || count == 0) return false;
  const dtPolyRef last = polys[static_cast<std::size_t>(count - 1)];
  // When the goal can't be reached, Detour still succeeds with a chain to the polygon it found
  // nearest the goal. The path then ends at that polygon's point closest to the goal.
  const bool partial = last != end.polygon;
  glm::vec3 target = end.position;
  if (partial) _impl->query->closestPointOnPoly(last, &end.position.x, &target.x, nullptr);

  auto& straight = _impl->straight;
  int corners = 0;
  status = _impl->query->findStraightPath(&from.position.x, &target.x, polys.data(), count, straight.data(),
                                          nullptr, nullptr, &corners, static_cast<int>(straight.size() / 3));
  if (dtStatusFailed(status) || corners == 0) return false;
  // The first corner is the start itself; NavAgent::Plan counts on that when it skips to the
  // second.
  out.corners.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i)
    out.corners.emplace_back(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
  out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

NavLocation NavMesh::MoveAlongSurface(const NavLocation& from, const glm::vec3& target,
                                      std::uint32_t areaMask) const {
  if (!from.Valid() || !IsFinite(target)) return from;
  const dtQueryFilter filter = _impl->Filter(areaMask);
  const glm::vec3 delta = target - from.position;
  // A horizontal move of 1.2 gives ceil(2.4) = 3 steps of 0.4. A purely vertical one still gets
  // one step, which puts the point back on the surface.
  const int steps =
      std::max(1, static_cast<int>(std::ceil(HorizontalDistance(from.position, target) / MaxSurfaceStep)));
  NavLocation at = from;
  for (int i = 1; i <= steps; ++i) {
    // Aiming every step at the original line keeps a move that meets a wall sliding along it.
    const glm::vec3 stepTarget = from.position + delta * (static_cast<float>(i) / static_cast<float>(steps));
    glm::vec3 result;
    dtPolyRef visited[16];
    int visitedCount = 0;
    dtStatus status = _impl->query->moveAlongSurface(at.polygon, &at.position.x, &stepTarget.x, &filter,
                                                     &result.x, visited, &visitedCount, 16);
    // A failed step ends the move at the last good location instead of discarding the progress
    // made.
    if (dtStatusFailed(status) || visitedCount == 0) break;
    // The last polygon visited is the one holding the result, so polygon and position must change
    // together. Detour doesn't project the result onto the surface, hence the height lookup.
    at.polygon = visited[visitedCount - 1];
    result.y = _impl->HeightAt(at.polygon, result);
    at.position = result;
  }
  return at;
}

std::uint32_t NavMesh::AreaMaskOf(std::uint64_t polygon) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // Ids are stored in 64 bits but cast to dtPolyRef below. With 32-bit refs, 0x100000001 would be
  // cut to 1 and could name another polygon.
  if (polygon == 0 || polygon > 0xFFFFFFFFull) return 0;
  if (dtStatusFailed(_impl->mesh->getTileAndPolyByRef(static_cast<dtPolyRef>(polygon), &tile, &poly)))
    return 0;
  return NavAreas::MaskOf(poly->getArea());
}

}  // namespace skyrend
