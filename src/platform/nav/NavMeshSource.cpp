/*
 * Builds up the input of a navigation bake in parallel flat arrays and fingerprints it. Triangles
 * arrive singly or as whole meshes and are appended to one shared vertex and index list, with one
 * area byte per triangle; volumes are kept apart in the order they were added. Input is checked
 * before it is stored, so the arrays hold finite points and indices that are in range. Hash walks
 * the same arrays together with the settings, so what it returns depends on insertion order.
 */
#include "platform/nav/NavMeshSource.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/Errors.h"
#include "platform/nav/Fnv1a64.h"

namespace skyrend {
namespace {

void CheckArea(int area) {
  if (area < 0 || area >= NavAreas::Count) throw ArgumentOutOfRangeError("area", std::to_string(area));
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshSource::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
  const glm::vec3 vertices[3] = {a, b, c};
  const std::uint32_t indices[3] = {0, 1, 2};
  AddMesh(vertices, indices, area);
}

// Every check runs before the first insert, so a rejected mesh leaves the source as it was. An
// empty mesh passes and adds nothing.
void NavMeshSource::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                            int area) {
  CheckArea(area);
  if (indices.size() % 3 != 0) throw ArgumentError("indices", "index count must be a multiple of 3");
  for (const glm::vec3& v : vertices) {
    if (!IsFinite(v)) throw ArgumentError("vertices", "vertex is not finite");
  }
  for (std::uint32_t i : indices) {
    if (i >= vertices.size()) throw ArgumentOutOfRangeError("indices", "index " + std::to_string(i));
  }
  // Recast indexes vertices with int.
  if (_vertices.size() + vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw ArgumentOutOfRangeError("vertices", "too many vertices");
  // Incoming indices count from the mesh's own first vertex, so they are shifted past the vertices
  // already held: with 4 stored, 0, 1, 2 become 4, 5, 6. The base must be taken before the insert
  // below.
  auto base = static_cast<std::uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i : indices) _indices.push_back(base + i);
  _areas.insert(_areas.end(), indices.size() / 3, static_cast<std::uint8_t>(area));
}

void NavMeshSource::AddVolume(NavVolume volume) {
  CheckArea(volume.area);
  if (volume.footprint.size() < 3) throw ArgumentError("volume", "a footprint needs at least 3 points");
  for (const glm::vec2& p : volume.footprint) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      throw ArgumentError("volume", "footprint point is not finite");
  }
  // Equal heights are accepted and give a flat volume.
  if (!std::isfinite(volume.minY) || !std::isfinite(volume.maxY) || volume.minY > volume.maxY)
    throw ArgumentError("volume", "minY and maxY must be finite and in order");
  _volumes.push_back(std::move(volume));
}

void NavMeshSource::Clear() {
  _vertices.clear();
  _indices.clear();
  _areas.clear();
  _volumes.clear();
}

// Counts go in ahead of the variable-length lists so that values cannot slide from one list into
// the next and give the same byte stream. The areas need no count, being a third of the index
// count. Changing the order or the fields here changes the hash, which makes stored bakes stale.
std::uint64_t NavMeshSource::Hash() const {
  Fnv1a64 h;
  for (float f :
       {_settings.agentRadius, _settings.agentHeight, _settings.agentMaxClimb, _settings.agentMaxSlope,
        _settings.cellSize, _settings.cellHeight, _settings.minRegionArea}) {
    h.AddFloat(f);
  }
  h.AddU32(static_cast<std::uint32_t>(_vertices.size()));
  for (const glm::vec3& v : _vertices) {
    h.AddFloat(v.x);
    h.AddFloat(v.y);
    h.AddFloat(v.z);
  }
  h.AddU32(static_cast<std::uint32_t>(_indices.size()));
  for (std::uint32_t i : _indices) h.AddU32(i);
  h.Add(_areas.data(), _areas.size());
  h.AddU32(static_cast<std::uint32_t>(_volumes.size()));
  for (const NavVolume& volume : _volumes) {
    h.AddU32(static_cast<std::uint32_t>(volume.footprint.size()));
    for (const glm::vec2& p : volume.footprint) {
      h.AddFloat(p.x);
      h.AddFloat(p.y);
    }
    h.AddFloat(volume.minY);
    h.AddFloat(volume.maxY);
    h.AddU32(static_cast<std::uint32_t>(volume.area));
  }
  return h.Value();
}

}  // namespace skyrend
