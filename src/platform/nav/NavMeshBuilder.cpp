#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/nav/NavAreaFlags.h"
#include "platform/nav/NavTileCheck.h"

namespace skyrend {
namespace {

// Recast area ids: 0 is nothing, so area a is stored as a + 1 during the build. A triangle marked Not
// Walkable gets the highest id instead: where surfaces merge the higher id wins, so a Not Walkable overlay
// carves out the ground under it; it becomes nothing before erosion, which then keeps the agent's clearance
// from it too.
constexpr unsigned char ExcludedArea = 62;

constexpr std::int64_t MaxColumns = std::int64_t{1} << 24;

class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) {}
  const std::string& LastError() const { return _lastError; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) _lastError.assign(msg, static_cast<std::size_t>(len));
  }

 private:
  std::string _lastError;
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

NavBuildResult Failure(std::string error) {
  NavBuildResult result;
  result.error = std::move(error);
  return result;
}

std::string RecastFailure(const char* step, const RecastLog& log) {
  return log.LastError().empty() ? fmt::format("{} failed", step)
                                 : fmt::format("{} failed: {}", step, log.LastError());
}

// Slope is measured from whichever side faces up, so either winding is ground.
std::vector<unsigned char> TriangleAreas(const NavMeshSource& source, int* walkable) {
  const float minUp = std::cos(glm::radians(source.Settings().agentMaxSlope));
  const auto& v = source.Vertices();
  const auto& idx = source.Indices();
  std::vector<unsigned char> areas(source.Areas().size(), RC_NULL_AREA);
  *walkable = 0;
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const int area = source.Areas()[t];
    if (area == NavAreas::NotWalkable) {
      areas[t] = ExcludedArea;
      continue;
    }
    glm::vec3 n = glm::cross(v[idx[3 * t + 1]] - v[idx[3 * t]], v[idx[3 * t + 2]] - v[idx[3 * t]]);
    float length = glm::length(n);
    if (length <= 0 || std::abs(n.y) / length < minUp) continue;
    areas[t] = static_cast<unsigned char>(area + 1);
    ++*walkable;
  }
  return areas;
}

}  // namespace

NavBuildResult NavMeshBuilder::Build(const NavMeshSource& source, const Progress& progress) {
  auto report = [&](float fraction, std::string_view stage) {
    if (progress) progress(fraction, stage);
  };
  const NavBuildSettings& s = source.Settings();
  report(0.0f, "Checking the source");
  if (std::string problem = s.Validate(); !problem.empty())
    return Failure("invalid build settings: " + problem);
  if (source.TriangleCount() == 0) return Failure("no walkable surface: the source has no triangles");
  int walkableTriangles = 0;
  std::vector<unsigned char> areas = TriangleAreas(source, &walkableTriangles);
  if (walkableTriangles == 0)
    return Failure("no walkable surface: every triangle is too steep, degenerate or marked Not Walkable");

  const float* verts = reinterpret_cast<const float*>(source.Vertices().data());
  const int vertCount = static_cast<int>(source.Vertices().size());
  std::vector<int> tris(source.Indices().begin(), source.Indices().end());
  const int triCount = source.TriangleCount();

  const int walkableHeight = s.WalkableHeightCells();
  const int walkableClimb = s.WalkableClimbCells();
  const int walkableRadius = s.WalkableRadiusCells();

  float bmin[3], bmax[3];
  rcCalcBounds(verts, vertCount, bmin, bmax);
  // Voxel tops round up by up to a cell height; starting the grid half a cell below the lowest surface and
  // lowering the result by half a cell puts that surface (usually the arena floor) exactly in place and every
  // other surface within half a cell of its true height.
  bmin[1] -= 0.5f * s.cellHeight;
  bmax[1] += s.agentHeight + s.cellHeight;
  int width = 0, height = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (std::int64_t{width} * height > MaxColumns || width >= 0xFFFF || height >= 0xFFFF)
    return Failure(
        fmt::format("the source covers {} x {} cells, more than one navigation tile holds; raise cellSize",
                    width, height));
  if ((bmax[1] - bmin[1]) / s.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
    return Failure(fmt::format("the source is {} m tall, more than {} cell heights; raise cellHeight",
                               bmax[1] - bmin[1], RC_SPAN_MAX_HEIGHT));

  RecastLog log;
  report(0.05f, "Rasterizing");
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&log, *solid, width, height, bmin, bmax, s.cellSize, s.cellHeight))
    return Failure(RecastFailure("creating the heightfield", log));
  if (!rcRasterizeTriangles(&log, verts, vertCount, tris.data(), areas.data(), triCount, *solid,
                            walkableClimb))
    return Failure(RecastFailure("rasterizing", log));

  report(0.25f, "Filtering");
  // No ledge filter: it drops the cells along every drop and erosion then counts from there, leaving a cell
  // more clearance than the radius. Erosion already treats a drop (a neighbour out of climbing reach) as an
  // edge.
  rcFilterLowHangingWalkableObstacles(&log, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&log, walkableHeight, *solid);
  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&log, walkableHeight, walkableClimb, *solid, *compact))
    return Failure(RecastFailure("compacting the heightfield", log));
  solid.reset();
  for (int i = 0; i < compact->spanCount; ++i) {
    if (compact->areas[i] == ExcludedArea) compact->areas[i] = RC_NULL_AREA;
  }
  for (const NavVolume& volume : source.Volumes()) {
    std::vector<float> footprint;
    for (const glm::vec2& p : volume.footprint) footprint.insert(footprint.end(), {p.x, 0.0f, p.y});
    // Span heights sit half a cell above the surfaces they stand for (see the grid's origin above).
    const auto id =
        static_cast<unsigned char>(volume.area == NavAreas::NotWalkable ? RC_NULL_AREA : volume.area + 1);
    rcMarkConvexPolyArea(&log, footprint.data(), static_cast<int>(volume.footprint.size()),
                         volume.minY + 0.5f * s.cellHeight, volume.maxY + 0.5f * s.cellHeight, id, *compact);
  }
  if (!rcErodeWalkableArea(&log, walkableRadius, *compact))
    return Failure(RecastFailure("keeping the agent's clearance", log));

  report(0.35f, "Building regions");
  const int minRegionCells = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  const int mergeRegionCells = 20 * 20;
  if (!rcBuildDistanceField(&log, *compact))
    return Failure(RecastFailure("building the distance field", log));
  if (!rcBuildRegions(&log, *compact, 0, minRegionCells, mergeRegionCells))
    return Failure(RecastFailure("building regions", log));

  report(0.6f, "Tracing contours");
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  const float maxEdgeLength = 12.0f;
  if (!contours ||
      !rcBuildContours(&log, *compact, 1.3f, static_cast<int>(maxEdgeLength / s.cellSize), *contours))
    return Failure(RecastFailure("tracing contours", log));

  report(0.7f, "Building polygons");
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&log, *contours, DT_VERTS_PER_POLYGON, *polys))
    return Failure(RecastFailure("building polygons", log));
  if (polys->npolys == 0)
    return Failure(
        "no walkable surface: nothing walkable is left once the agent's radius, height and the minimum "
        "region area "
        "are applied");

  report(0.8f, "Building height detail");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  const float sampleDistance = 6.0f * s.cellSize;
  if (!detail || !rcBuildPolyMeshDetail(&log, *polys, *compact, sampleDistance < 0.9f ? 0 : sampleDistance,
                                        s.cellHeight, *detail))
    return Failure(RecastFailure("building the height detail", log));

  report(0.9f, "Writing navigation data");
  std::vector<unsigned char> polyAreas(static_cast<std::size_t>(polys->npolys));
  for (int i = 0; i < polys->npolys; ++i) polyAreas[i] = static_cast<unsigned char>(polys->areas[i] - 1);
  NavAreaFlags flags;
  if (!flags.Assign(polyAreas))
    return Failure(
        fmt::format("the source uses more than {} walkable area types", NavAreaFlags::MaxDistinctAreas));
  std::vector<unsigned short> polyFlags(polyAreas.size());
  for (std::size_t i = 0; i < polyAreas.size(); ++i) polyFlags[i] = flags.FlagOf(polyAreas[i]);

  // Recast lifts the height-detail vertices by one cell height over the polygon vertices; bring them level
  // and apply the half-cell correction from above.
  std::vector<float> detailVerts(detail->verts, detail->verts + 3 * detail->nverts);
  for (int i = 0; i < detail->nverts; ++i) detailVerts[3 * i + 1] -= 1.5f * s.cellHeight;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polyAreas.data();
  params.polyFlags = polyFlags.data();
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detailVerts.data();
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.bmin[1] -= 0.5f * s.cellHeight;
  params.bmax[1] -= 0.5f * s.cellHeight;
  params.cs = s.cellSize;
  params.ch = s.cellHeight;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize))
    return Failure(
        fmt::format("writing navigation data failed ({} vertices, {} polygons; one tile holds fewer than "
                    "65535 vertices)",
                    polys->nverts, polys->npolys));
  std::vector<std::uint8_t> tile(navData, navData + navDataSize);
  dtFree(navData);
  if (std::string problem = NavTileCheck::Validate(tile); !problem.empty())
    return Failure("writing navigation data failed: " + problem);

  NavBuildResult result;
  result.polygonCount = polys->npolys;
  result.data = NavMeshData(std::move(tile), source.Hash(), s);
  report(1.0f, "Done");
  return result;
}

}  // namespace skyrend
