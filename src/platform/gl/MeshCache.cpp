/*
 * Keeps one vertex array per live mesh, with vertices interleaved in one buffer and triangles in
 * another. Get finds the entry by the mesh's address and sends it through Upload when it is new or
 * stale. BindInstances then aims the per-instance attributes at the shared instance buffer and
 * leaves the vertex array bound for the draw. Every step that creates or frees GL objects, the
 * destructor included, needs the GL context current.
 */
#include "platform/gl/MeshCache.h"

#include <vector>

#include "platform/render/Mesh.h"

namespace skyrend::gl {

MeshCache::~MeshCache() {
  for (auto& [key, entry] : _entries) Free(entry.gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
  if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

const MeshCache::GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->TriangleCount() == 0) return nullptr;
  // A first lookup creates an empty entry, whose weak pointer locks to null and so differs from
  // the mesh: that alone triggers the first upload.
  Entry& entry = _entries[mesh.get()];
  // A different mesh may have come to live at a freed one's address.
  if (entry.mesh.lock() != mesh || entry.version != mesh->Version()) {
    entry.mesh = mesh;
    Upload(*mesh, entry);
  }
  // The map never moves its elements when it grows, so the pointer holds until Sweep erases the
  // entry.
  return &entry.gpu;
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
  if (!entry.gpu.vao) {
    glGenVertexArrays(1, &entry.gpu.vao);
    glGenBuffers(1, &entry.gpu.vertexBuffer);
    glGenBuffers(1, &entry.gpu.indexBuffer);
  }
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& uv = mesh.Uvs();
  std::vector<float> data;
  data.reserve(v.size() * 8);
  for (size_t i = 0; i < v.size(); ++i) {
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z});
    // Normals and uvs may be fewer than the vertices: the gaps get an upward normal and a zero uv.
    const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
    data.insert(data.end(), {normal.x, normal.y, normal.z});
    const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0);
    data.insert(data.end(), {t.x, t.y});
  }
  glBindVertexArray(entry.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The vertex array records this binding, so it must be made before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gpu.indexBuffer);
  const auto& tris = mesh.Triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint32_t)),
               tris.data(), GL_STATIC_DRAW);
  // Only enabled here, without pointers: BindInstances must run before a draw.
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  entry.gpu.indexCount = static_cast<GLsizei>(tris.size());
  entry.version = mesh.Version();
}

void MeshCache::BindInstances(const GpuMesh& gpu, size_t firstInstance) const {
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const GLsizei stride = InstanceFloats * sizeof(float);
  // Instance 10 starts at 10 * 28 * 4 = 1120 bytes, and attribute 4 reads from 1136.
  const size_t base = firstInstance * InstanceFloats * sizeof(float);
  for (GLuint a = 0; a < 7; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
}

void MeshCache::Sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace skyrend::gl
