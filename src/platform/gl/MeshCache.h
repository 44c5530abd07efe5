#pragma once
// The GPU copies of meshes: one vertex array per mesh, uploaded on first use and again whenever the mesh's
// version moves. The cache holds meshes weakly; copies of meshes nobody holds any more are freed by Sweep().
#include <memory>
#include <unordered_map>

#include "platform/gl/GlApi.h"

namespace skyrend {
class Mesh;
}

namespace skyrend::gl {

class MeshCache {
 public:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };

  // `instanceBuffer` is bound to the per-instance attributes of every mesh's vertex array.
  explicit MeshCache(GLuint instanceBuffer) : _instanceBuffer(instanceBuffer) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Null for an empty mesh.
  const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // Points the instance attributes of `gpu` at the instance buffer, `firstInstance` records in.
  void BindInstances(const GpuMesh& gpu, size_t firstInstance) const;
  void Sweep();

  // Floats per instance: model matrix, colour, dim colour, shader numbers.
  static constexpr int InstanceFloats = 28;

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    unsigned long long version = 0;
    GpuMesh gpu;
  };
  void Upload(const Mesh& mesh, Entry& entry);
  static void Free(GpuMesh& gpu);

  GLuint _instanceBuffer;
  std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace skyrend::gl
