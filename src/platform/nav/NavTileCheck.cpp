/*
 * Checks a serialized Detour tile from the outside in, returning a message at the first fault
 * found. The header's counts are bounded first, then turned into section sizes that must add up to
 * exactly the number of bytes given. Only after that are the sections read, since the size match
 * is what keeps those reads inside the buffer. The last passes follow the indices stored in
 * polygons, detail meshes and bounding-volume nodes.
 */
#include "platform/nav/NavTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace skyrend {
namespace {

// Counts up to 16,777,216 pass; the cap also keeps the 64-bit size sums below far from overflow.
constexpr std::int64_t MaxCount = 1 << 24;

// Rounds up to a multiple of 4: 5 becomes 8 and 8 stays 8.
std::int64_t Align4(std::int64_t x) {
  return (x + 3) & ~std::int64_t{3};
}

// Copies the value out because a byte span promises no alignment for T. It does no bounds check,
// so the caller must have established that offset plus sizeof(T) fits.
template <class T>
T ReadAt(std::span<const std::uint8_t> data, std::int64_t offset) {
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

}  // namespace

std::string NavTileCheck::Validate(std::span<const std::uint8_t> tile) {
  if (tile.size() < sizeof(dtMeshHeader)) return "tile data shorter than its header";
  const auto header = ReadAt<dtMeshHeader>(tile, 0);
  if (header.magic != DT_NAVMESH_MAGIC) return "tile data has a bad magic number";
  if (header.version != DT_NAVMESH_VERSION)
    return fmt::format("tile data version {} is not {}", header.version, DT_NAVMESH_VERSION);
  for (int count :
       {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
        header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount}) {
    if (count < 0 || count > MaxCount) return fmt::format("tile data has a count out of range ({})", count);
  }
  if (header.polyCount < 1) return "tile data has no polygons";
  // Detour threads its link free list through maxLinkCount - 1.
  if (header.maxLinkCount < 1) return "tile data has no room for links";
  if (header.offMeshConCount != 0 || header.offMeshBase != header.polyCount)
    return "tile data has off-mesh connections, which bakes never contain";
  if (header.detailMeshCount != header.polyCount)
    return "tile data has a detail mesh count unlike its polygon count";
  for (float f :
       {header.walkableHeight, header.walkableRadius, header.walkableClimb, header.bmin[0], header.bmin[1],
        header.bmin[2], header.bmax[0], header.bmax[1], header.bmax[2], header.bvQuantFactor}) {
    if (!std::isfinite(f)) return "tile data has a non-finite bound";
  }

  // The sections follow in the order Detour lays them out, each padded to 4 bytes. A vertex is
  // three floats, so 5 vertices take 60 bytes. Off-mesh connections have no term because their
  // count is already known to be zero.
  const std::int64_t headerSize = Align4(sizeof(dtMeshHeader));
  const std::int64_t vertsSize = Align4(std::int64_t{12} * header.vertCount);
  const std::int64_t polysSize = Align4(std::int64_t{sizeof(dtPoly)} * header.polyCount);
  const std::int64_t linksSize = Align4(std::int64_t{sizeof(dtLink)} * header.maxLinkCount);
  const std::int64_t detailMeshesSize = Align4(std::int64_t{sizeof(dtPolyDetail)} * header.detailMeshCount);
  const std::int64_t detailVertsSize = Align4(std::int64_t{12} * header.detailVertCount);
  const std::int64_t detailTrisSize = Align4(std::int64_t{4} * header.detailTriCount);
  const std::int64_t bvTreeSize = Align4(std::int64_t{sizeof(dtBVNode)} * header.bvNodeCount);
  const std::int64_t expected = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize +
                                detailVertsSize + detailTrisSize + bvTreeSize;
  if (expected != static_cast<std::int64_t>(tile.size()))
    return fmt::format("tile data is {} bytes but its counts describe {}", tile.size(), expected);

  const std::int64_t vertsAt = headerSize;
  const std::int64_t polysAt = vertsAt + vertsSize;
  // The link section is stepped over unread: Detour fills it in itself when the tile is added.
  const std::int64_t detailMeshesAt = polysAt + polysSize + linksSize;
  const std::int64_t detailVertsAt = detailMeshesAt + detailMeshesSize;
  const std::int64_t detailTrisAt = detailVertsAt + detailVertsSize;
  const std::int64_t bvTreeAt = detailTrisAt + detailTrisSize;

  for (std::int64_t i = 0; i < std::int64_t{3} * header.vertCount; ++i) {
    if (!std::isfinite(ReadAt<float>(tile, vertsAt + 4 * i))) return "tile data has a non-finite vertex";
  }
  for (std::int64_t i = 0; i < std::int64_t{3} * header.detailVertCount; ++i) {
    if (!std::isfinite(ReadAt<float>(tile, detailVertsAt + 4 * i)))
      return "tile data has a non-finite detail vertex";
  }
  for (int p = 0; p < header.polyCount; ++p) {
    const auto poly = ReadAt<dtPoly>(tile, polysAt + std::int64_t{sizeof(dtPoly)} * p);
    if (poly.getType() != DT_POLYTYPE_GROUND) return fmt::format("polygon {} is not a ground polygon", p);
    // The upper limit also guards the loop below, which indexes the fixed arrays verts and neis.
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return fmt::format("polygon {} has {} vertices", p, poly.vertCount);
    for (int v = 0; v < poly.vertCount; ++v) {
      if (poly.verts[v] >= header.vertCount) return fmt::format("polygon {} names a missing vertex", p);
      const unsigned short nei = poly.neis[v];
      // Zero means no neighbour, and DT_EXT_LINK marks an edge on the tile border, so neither is
      // an index. Other values are a polygon index plus one: with 10 polygons, 10 names the last
      // and 11 is refused.
      if (nei != 0 && (nei & DT_EXT_LINK) == 0 && nei - 1 >= header.polyCount)
        return fmt::format("polygon {} names a missing neighbour", p);
    }
    const auto detail = ReadAt<dtPolyDetail>(tile, detailMeshesAt + std::int64_t{sizeof(dtPolyDetail)} * p);
    // Summed in 64 bits because a large 32-bit base plus its count could wrap round to a small
    // number and pass.
    if (std::int64_t{detail.vertBase} + detail.vertCount > header.detailVertCount ||
        std::int64_t{detail.triBase} + detail.triCount > header.detailTriCount)
      return fmt::format("polygon {} has a detail mesh out of bounds", p);
    for (int t = 0; t < detail.triCount; ++t) {
      const std::int64_t at = detailTrisAt + 4 * (std::int64_t{detail.triBase} + t);
      for (int k = 0; k < 3; ++k) {
        // Indices below the polygon's vertex count name its own corners and the rest its extra
        // detail vertices, so 4 corners and 2 extras allow 0 to 5. The fourth byte of each
        // triangle holds flags and is not checked as an index.
        if (tile[static_cast<std::size_t>(at + k)] >= poly.vertCount + detail.vertCount)
          return fmt::format("polygon {} has a detail triangle out of bounds", p);
      }
    }
  }
  for (int n = 0; n < header.bvNodeCount; ++n) {
    // An inner node stores its escape count negated, so node 2 with i = -5 skips to 7. Landing
    // exactly on the node count is allowed, as that ends the walk.
    const auto node = ReadAt<dtBVNode>(tile, bvTreeAt + std::int64_t{sizeof(dtBVNode)} * n);
    // A leaf names a polygon; an inner node skips ahead by its escape count, which must move forward and stay
    // inside.
    if (node.i >= 0 ? node.i >= header.polyCount : std::int64_t{n} - node.i > header.bvNodeCount)
      return fmt::format("bounding-volume node {} is out of bounds", n);
  }
  return {};
}

}  // namespace skyrend
