#pragma once
// Draws every mesh renderer of the world, batched: renderers that share a mesh and a pass are one instanced
// draw call, whatever their materials (the material's colours travel per instance), so two hundred monsters
// of a kind cost a handful of calls. Passes, in drawing order: opaque (two-tone "Toon", and "Unlit"), water
// ("Water"), clouds ("Clouds", a cover with a clear disc of radius "_Offset"), then see-through surfaces far
// to near. A shader name the renderer does not know draws as "Toon" (logged once per name).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gl/GlShader.h"
#include "platform/gl/MeshCache.h"

namespace skyrend {
class RenderSystem;
class Mesh;
class MeshFilter;
}  // namespace skyrend

namespace skyrend::gl {

struct FrameContext;

class MeshBatcher {
 public:
  enum class Pass { Opaque, OpaqueUnlit, Water, Clouds, Transparent };

  MeshBatcher();
  ~MeshBatcher();
  MeshBatcher(const MeshBatcher&) = delete;
  MeshBatcher& operator=(const MeshBatcher&) = delete;

  bool Valid() const;
  // Gathers and sorts this frame's instances and uploads them. A mesh outside the camera's view is left out
  // of the passes into the frame, and one outside the sun's box (frame.lightViewProj, when `shadows`) out of
  // the shadow casters: the GL would clip all of it, after working through its every vertex.
  void Collect(const RenderSystem& renders, const FrameContext& frame, bool shadows);
  // The solid meshes into the sun's shadow map (its frame buffer bound).
  void DrawShadowCasters(const FrameContext& frame);
  void DrawPass(Pass pass, const FrameContext& frame);
  // After the cover: the solid meshes that show through it, drawn over the cover where it hides them. Nothing
  // when no cover is drawn this frame.
  void DrawThroughCover(const FrameContext& frame);
  // The instances drawn into the frame (those only casting shadows into it not counted).
  int InstanceCount() const { return _inView; }
  // True when one solid, level ground plane of this frame covers every pixel of the view before the far
  // plane: nothing of the sky behind it can show.
  bool GroundFillsView() const { return _groundFillsView; }
  // True when, besides, all of that ground in view lies nearer than where the haze starts: everything seen
  // stands in front of it, so no pixel has any haze, and the lit programs leave it out.
  bool ClearAir() const { return _air == &_clear; }

 private:
  struct Record {
    Pass pass;
    const Mesh* meshKey;
    size_t meshOrder;  // where the mesh is first met in the frame: an order that does not follow addresses
    std::shared_ptr<Mesh> mesh;
    float depth;  // along the view, for the see-through pass
    bool flat;    // ground-like: casts no shadow, drawn after what stands on it
    float height;
    size_t dataIndex;
    bool throughCover;
    bool inView;   // drawn into the frame
    bool inLight;  // drawn into the shadow map
    bool plane;    // a solid unit plane: shaded with its normal known (ToonPlane)
  };
  GlShader* ShaderFor(Pass pass);
  struct SameShape {
    std::weak_ptr<Mesh> mesh;
    unsigned long long version = 0;
    std::shared_ptr<Mesh> canonical;
    glm::vec3 scale{1.0f};   // from the canonical mesh to this one
    bool unitPlane = false;  // the canonical mesh is the unit plane
  };
  // Filters of the same authored shape each build their own copy of the mesh; they draw as one. Shapes
  // that are a unit shape stretched (boxes, planes, cylinders, cones, spheres) draw as that unit shape
  // scaled, so that every size of box is one batch.
  const SameShape& Canonical(const MeshFilter& filter);
  // The records of [first, last) that `wanted` says, one call per run of the same mesh. With `planes`, the
  // plane records are drawn with it and the others with `others`, both set up already.
  void DrawRange(size_t first, size_t last, bool Record::*wanted, const FrameContext& frame,
                 GlShader* planes = nullptr, GlShader* others = nullptr);
  void NoteUnknownShader(const std::string& name);

  GLuint _instanceBuffer = 0;
  size_t _instanceCapacity = 0;
  std::unique_ptr<MeshCache> _meshes;
  // The lit programs, with the haze and without it (ClearAir).
  struct LitPrograms {
    GlShader toon, toonPlane, unlit, water;
    void Build(bool clearAir);
    bool Valid() const;
  };
  LitPrograms _hazy, _clear;
  LitPrograms* _air = &_hazy;
  GlShader _clouds, _depth;
  std::vector<Record> _records;
  std::vector<float> _data;     // as collected
  std::vector<float> _ordered;  // in record order, as uploaded
  std::vector<std::string> _unknownShaders;
  SameShape _asItself;
  std::unordered_map<const Mesh*, SameShape> _sameShape;
  std::map<std::string, std::shared_ptr<Mesh>> _shapes;
  std::shared_ptr<Mesh> _cloudCover;
  int _frames = 0;
  int _inView = 0;
  bool _groundFillsView = false;
};

}  // namespace skyrend::gl
