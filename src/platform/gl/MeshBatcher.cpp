#include "platform/gl/MeshBatcher.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"
#include "platform/gl/CloudCoverMesh.h"
#include "platform/gl/FrameContext.h"
#include "platform/gl/ShaderSources.h"
#include "platform/gl/ViewVolume.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::gl {

namespace {
constexpr int F = MeshCache::InstanceFloats;
// World height below which a mesh counts as ground-like.
constexpr float FlatHeight = 0.15f;
// Within this much of a cloud cover's clear radius no puff reaches (as the cover's shader knows).
constexpr float CloudClearMargin = 9.5f;
}  // namespace

MeshBatcher::MeshBatcher() {
  glGenBuffers(1, &_instanceBuffer);
  _meshes = std::make_unique<MeshCache>(_instanceBuffer);
  _hazy.Build(false);
  _clear.Build(true);
  _clouds.Build("Clouds", shaders::CloudsVertex, shaders::CloudsFragment);
  _cloudCover = BuildCloudCoverMesh();
  _depth.Build("ShadowDepth", shaders::DepthVertex, shaders::DepthFragment);
}

MeshBatcher::~MeshBatcher() {
  _meshes.reset();
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
}

bool MeshBatcher::Valid() const {
  return _hazy.Valid() && _clear.Valid() && _clouds.Valid() && _depth.Valid();
}

void MeshBatcher::LitPrograms::Build(bool clearAir) {
  const auto source = [&](std::string_view text) {
    return clearAir ? shaders::WithDefine(text, "SKYREND_CLEAR_AIR") : std::string(text);
  };
  const char* suffix = clearAir ? "InClearAir" : "";
  toon.Build(fmt::format("Toon{}", suffix), source(shaders::MeshVertex), source(shaders::ToonFragment));
  toonPlane.Build(fmt::format("ToonPlane{}", suffix),
                  shaders::WithDefine(source(shaders::MeshVertex), "SKYREND_PLANE"),
                  shaders::WithDefine(source(shaders::ToonFragment), "SKYREND_PLANE"));
  unlit.Build(fmt::format("Unlit{}", suffix), source(shaders::MeshVertex), source(shaders::UnlitFragment));
  water.Build(fmt::format("Water{}", suffix), source(shaders::MeshVertex), source(shaders::WaterFragment));
}

bool MeshBatcher::LitPrograms::Valid() const {
  return toon.Valid() && toonPlane.Valid() && unlit.Valid() && water.Valid();
}

void MeshBatcher::NoteUnknownShader(const std::string& name) {
  if (std::find(_unknownShaders.begin(), _unknownShaders.end(), name) != _unknownShaders.end()) return;
  _unknownShaders.push_back(name);
  Log::Warning("renderer: no shader named '{}'; drawing it two-tone", name);
}

namespace {
float Or(float v, float fallback) {
  return v > 0.0f ? v : fallback;
}

// The shape at unit size and the scale that stretches it to `shape`, for the primitives whose every size is
// the unit one stretched (the flat faces keep their facets; the sphere is only ever scaled evenly). False
// for the capsule, whose caps keep their roundness whatever its height.
bool UnitShape(const PrimitiveMesh& shape, PrimitiveMesh& unit, glm::vec3& scale) {
  std::string name = shape.primitive;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const glm::vec3 s = shape.size;
  unit = {name, glm::vec3(1.0f), shape.segments};
  // The defaults are those PrimitiveMesh builds a size of 0 with.
  if (name == "box" || name == "cube") {
    scale = {Or(s.x, 1.0f), Or(s.y, 1.0f), Or(s.z, 1.0f)};
  } else if (name == "plane") {
    scale = {Or(s.x, 10.0f), 1.0f, Or(s.z, 10.0f)};
  } else if (name == "cylinder") {
    scale = {Or(s.x, 1.0f), Or(s.y, 2.0f), Or(s.x, 1.0f)};
  } else if (name == "cone") {
    scale = {Or(s.x, 1.0f), Or(s.y, 1.0f), Or(s.x, 1.0f)};
  } else if (name == "sphere") {
    scale = glm::vec3(Or(s.x, 1.0f));
  } else {
    return false;
  }
  return true;
}
// Where a record goes within its mesh's run (see the sort).
int Share(bool inView, bool inLight) {
  return inView ? (inLight ? 1 : 0) : 2;
}

// True when every point of a level cloud cover that the view can show lies so deep inside its clear disc
// (the cover's own test, in its shader) that no puff reaches it: the shader would drop every pixel. The
// view meets the plane in the four-sided shape between its corner rays, which lies in the disc when they
// all do.
bool ClearAcrossView(const glm::mat4& model, float offset, const glm::mat4& inverseViewProj, glm::vec3 eye) {
  const float reach = offset - CloudClearMargin;
  if (reach <= 0.0f) return false;
  const float tilt =
      std::abs(model[0][1]) + std::abs(model[2][1]) + std::abs(model[1][0]) + std::abs(model[1][2]);
  if (tilt > 1e-4f * (std::abs(model[0][0]) + std::abs(model[2][2]) + std::abs(model[1][1]))) return false;
  const float height = model[3][1];
  const glm::vec2 centre(model[3][0], model[3][2]);
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    glm::vec4 far = inverseViewProj * glm::vec4(corner, 1.0f, 1.0f);
    const glm::vec3 ray = glm::vec3(far) / far.w - eye;
    if (std::abs(ray.y) < 1e-6f) return false;
    const float t = (height - eye.y) / ray.y;
    if (t <= 0.0f) return false;
    const glm::vec3 at = eye + ray * t;
    if (glm::distance(glm::vec2(at.x, at.z), centre) >= reach) return false;
  }
  return true;
}

// True when the solid plane placed by `model` (its mesh's box `bounds`, level and facing up) lies in front
// of every pixel of the view, between the near and the far plane; `farthest` is then how far from `eye`
// the plane's furthest point in view lies (at a corner, since the view meets it in a four-sided shape). The
// view's rays meet a plane in the four-sided shape between the corner rays, so the corners decide; a little
// room on each side keeps the edge pixels and the far plane's depth clear of rounding.
bool FillsView(const glm::mat4& model, const RenderBounds& bounds, const glm::mat4& inverseViewProj,
               glm::vec3 eye, float& farthest) {
  if (bounds.empty) return false;
  const float tilt =
      std::abs(model[0][1]) + std::abs(model[2][1]) + std::abs(model[1][0]) + std::abs(model[1][2]);
  if (tilt > 1e-4f * (std::abs(model[0][0]) + std::abs(model[2][2]) + std::abs(model[1][1]))) return false;
  // Upward: the plane's front faces (the only ones drawn) look at a camera above it.
  if (model[1][1] <= 0.0f) return false;
  const glm::mat4 toPlane = glm::inverse(model);
  const float height = model[3][1] + model[1][1] * bounds.max.y;
  for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    const glm::vec4 n = inverseViewProj * glm::vec4(corner, -1.0f, 1.0f);
    const glm::vec4 f = inverseViewProj * glm::vec4(corner, 1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
    // From the near plane (0) to the far plane (1) along the corner's ray.
    if (!(nearPoint.y > height && farPoint.y < height)) return false;
    const float s = (height - nearPoint.y) / (farPoint.y - nearPoint.y);
    if (s > 0.99f) return false;
    const glm::vec3 hit = nearPoint + (farPoint - nearPoint) * s;
    farthest = std::max(farthest, glm::distance(hit, eye));
    const glm::vec3 at = glm::vec3(toPlane * glm::vec4(hit, 1.0f));
    const glm::vec3 room = bounds.Size() * 0.001f;
    if (at.x < bounds.min.x + room.x || at.x > bounds.max.x - room.x || at.z < bounds.min.z + room.z ||
        at.z > bounds.max.z - room.z)
      return false;
  }
  return true;
}
}  // namespace

const MeshBatcher::SameShape& MeshBatcher::Canonical(const MeshFilter& filter) {
  const std::shared_ptr<Mesh>& mesh = filter.SharedMesh();
  const PrimitiveMesh& shape = filter.Primitive();
  if (shape.IsEmpty()) {
    _asItself = {mesh, mesh->Version(), mesh, glm::vec3(1.0f)};
    return _asItself;
  }
  SameShape& known = _sameShape[mesh.get()];
  if (known.mesh.lock() == mesh && known.version == mesh->Version()) return known;
  known = {mesh, mesh->Version(), mesh, glm::vec3(1.0f)};
  if (!shape.Problem().empty()) return known;
  PrimitiveMesh unit;
  glm::vec3 scale(1.0f);
  const bool stretched = UnitShape(shape, unit, scale);
  const bool plane = stretched && unit.primitive == "plane";
  const PrimitiveMesh& drawn = stretched ? unit : shape;
  const std::string key = fmt::format("{}/{}/{}/{}/{}", drawn.primitive, drawn.size.x, drawn.size.y,
                                      drawn.size.z, drawn.segments);
  std::shared_ptr<Mesh>& canonical = _shapes[key];
  if (!canonical) canonical = drawn.Build();
  // A mesh changed in code after it was built is no longer the authored shape: it draws as itself.
  if (canonical && canonical->Version() == mesh->Version())
    known = {mesh, mesh->Version(), canonical, scale, plane};
  return known;
}

void MeshBatcher::Collect(const RenderSystem& renders, const FrameContext& frame, bool shadows) {
  _records.clear();
  _data.clear();
  _inView = 0;
  _groundFillsView = false;
  float groundReach = 0.0f;
  const glm::mat4 inverseViewProj = glm::inverse(frame.viewProj);
  const ViewVolume view(frame.viewProj), light(frame.lightViewProj);
  for (Renderer* r : renders.Renderers()) {
    auto* renderer = dynamic_cast<MeshRenderer*>(r);
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    const Material* material = renderer->DrawnMaterial();
    auto* filter = renderer->Owner().GetComponent<MeshFilter>();
    if (!material || !filter || !filter->SharedMesh()) continue;
    const std::string& shader = material->ShaderName();
    const Color color = material->GetColor("_Color");
    Color dim = material->HasProperty("_ColorDim") ? material->GetColor("_ColorDim") : color * 0.6f;
    dim.a = color.a;
    Pass pass = Pass::Opaque;
    if (shader == "Water") {
      pass = Pass::Water;
    } else if (shader == "Clouds") {
      pass = Pass::Clouds;
    } else if (shader == "Unlit") {
      pass = color.a < 0.999f ? Pass::Transparent : Pass::OpaqueUnlit;
    } else {
      if (shader != "Toon" && shader != "Standard" && !shader.empty()) NoteUnknownShader(shader);
      if (color.a < 0.999f) pass = Pass::Transparent;
    }
    const SameShape& drawn = Canonical(*filter);
    const glm::mat4& placed = renderer->Owner().LocalToWorld();
    const glm::mat4 model = drawn.scale == glm::vec3(1.0f) ? placed : glm::scale(placed, drawn.scale);
    // A cover whose clear disc holds all the view shows nothing: not a pixel to work out.
    if (pass == Pass::Clouds &&
        ClearAcrossView(model, material->GetFloat("_Offset"), inverseViewProj, frame.cameraPosition))
      continue;
    // A plane of cloud cover draws as the ring around its clear disc: the same square, less the pixels its
    // shader would clear.
    const std::shared_ptr<Mesh>& shape =
        pass == Pass::Clouds && drawn.unitPlane ? _cloudCover : drawn.canonical;
    const RenderBounds& box = shape->Bounds();
    const glm::vec3 size = box.Size();
    const float tall =
        std::abs(model[0][1]) * size.x + std::abs(model[1][1]) * size.y + std::abs(model[2][1]) * size.z;
    const bool flat = tall < FlatHeight;
    const bool solid = pass == Pass::Opaque || pass == Pass::OpaqueUnlit;
    const bool inView = view.MayShow(box, model);
    // Ground-like meshes shade nothing that matters, and would fill the whole shadow map.
    const bool inLight = shadows && solid && !flat && light.MayShow(box, model);
    if (!inView && !inLight) continue;
    if (inView && solid && drawn.unitPlane && !_groundFillsView) {
      groundReach = 0.0f;
      _groundFillsView = FillsView(model, box, inverseViewProj, frame.cameraPosition, groundReach);
    }
    const size_t at = _data.size();
    _data.resize(at + F);
    float* d = _data.data() + at;
    std::memcpy(d, glm::value_ptr(model), 16 * sizeof(float));
    d[16] = color.r, d[17] = color.g, d[18] = color.b, d[19] = color.a;
    d[20] = dim.r, d[21] = dim.g, d[22] = dim.b, d[23] = dim.a;
    d[24] = material->GetFloat("_Offset");
    d[25] = material->GetFloat("_Radius");
    d[26] = material->GetFloat("_Amount");
    // The layer, as the layer texture stores it (0 stays "nothing").
    d[27] = static_cast<float>(renderer->Owner().Layer() + 1) / 255.0f;
    const glm::vec3 position(model[3]);
    _records.push_back({pass, shape.get(), 0, shape,
                        glm::dot(position - frame.cameraPosition, frame.cameraForward), flat, position.y,
                        at / F, renderer->ShowsThroughCover() && pass != Pass::Transparent, inView, inLight,
                        pass == Pass::Opaque && drawn.unitPlane});
    if (inView) ++_inView;
  }
  // A little room below where the haze starts, for the pixels' rounding.
  _air = _groundFillsView && groundReach < frame.fogRange.x * 0.99f ? &_clear : &_hazy;
  // Meshes go in the order the frame first meets them, not by address: where two surfaces lie in one plane,
  // the one drawn first shows, and an order by address would change that from run to run.
  std::sort(_records.begin(), _records.end(), [](const Record& a, const Record& b) {
    if (a.meshKey != b.meshKey) return a.meshKey < b.meshKey;
    return a.dataIndex < b.dataIndex;
  });
  for (size_t i = 0; i < _records.size(); ++i)
    _records[i].meshOrder = i > 0 && _records[i].meshKey == _records[i - 1].meshKey
                                ? _records[i - 1].meshOrder
                                : _records[i].dataIndex;
  std::sort(_records.begin(), _records.end(), [](const Record& a, const Record& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.pass == Pass::Transparent)
      return a.depth != b.depth ? a.depth > b.depth : a.dataIndex < b.dataIndex;
    // The ground comes after what stands on it, the higher layers first, so the depth test spares the
    // software renderer most of the ground's pixels.
    if (a.flat != b.flat) return b.flat;
    if (a.flat && a.height != b.height) return a.height > b.height;
    if (a.meshOrder != b.meshOrder) return a.meshOrder < b.meshOrder;
    // Within a mesh: those only in view, those in both, those only casting, so that each pass's share is
    // one run, one call; then as the frame met them.
    const int shareA = Share(a.inView, a.inLight), shareB = Share(b.inView, b.inLight);
    return shareA != shareB ? shareA < shareB : a.dataIndex < b.dataIndex;
  });
  _ordered.resize(_data.size());
  for (size_t i = 0; i < _records.size(); ++i)
    std::memcpy(_ordered.data() + i * F, _data.data() + _records[i].dataIndex * F, F * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const size_t bytes = _ordered.size() * sizeof(float);
  if (bytes > _instanceCapacity) {
    _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphaning keeps the driver from waiting on last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _ordered.data());
  if (++_frames % 600 == 0) {
    _meshes->Sweep();
    std::erase_if(_sameShape, [](const auto& e) { return e.second.mesh.expired(); });
  }
}

GlShader* MeshBatcher::ShaderFor(Pass pass) {
  LitPrograms* air = _air;
  switch (pass) {
    case Pass::Opaque:
    case Pass::Transparent:
      return &air->toon;
    case Pass::OpaqueUnlit:
      return &air->unlit;
    case Pass::Water:
      return &air->water;
    case Pass::Clouds:
      return &_clouds;
  }
  return &air->toon;
}

void MeshBatcher::DrawRange(size_t first, size_t last, bool Record::*wanted, const FrameContext& frame,
                            GlShader* planes, GlShader* others) {
  GlShader* current = others;
  // One call per run of the same mesh (per record in the see-through pass, which must keep its order).
  size_t i = first;
  while (i < last) {
    if (!(_records[i].*wanted)) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (_records[i].pass != Pass::Transparent)
      while (j < last && _records[j].meshKey == _records[i].meshKey && _records[j].flat == _records[i].flat &&
             _records[j].*wanted)
        ++j;
    if (planes) {
      // A run is one mesh, so all of it is a plane or none of it.
      GlShader* wantedShader = _records[i].plane ? planes : others;
      if (wantedShader != current) {
        wantedShader->Use();
        current = wantedShader;
      }
    }
    if (const auto* gpu = _meshes->Get(_records[i].mesh)) {
      _meshes->BindInstances(*gpu, i);
      glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(j - i));
      frame.CountDraw();
    }
    i = j;
  }
}

void MeshBatcher::DrawThroughCover(const FrameContext& frame) {
  if (std::none_of(_records.begin(), _records.end(), [](const Record& r) { return r.pass == Pass::Clouds; }))
    return;
  // Where the cover lies in front, the mesh fails the usual test and passes this one; elsewhere its own
  // depth from the solid pass stops it, so it is not drawn twice over itself.
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  for (Pass pass : {Pass::Opaque, Pass::OpaqueUnlit}) {
    GlShader& shader = *ShaderFor(pass);
    bool used = false;
    for (size_t i = 0; i < _records.size(); ++i) {
      if (_records[i].pass != pass || !_records[i].throughCover || !_records[i].inView) continue;
      if (!used) {
        shader.Use();
        frame.ApplyLighting(shader);
        used = true;
      }
      DrawRange(i, i + 1, &Record::inView, frame);
    }
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
}

void MeshBatcher::DrawShadowCasters(const FrameContext& frame) {
  _depth.Use();
  _depth.Set("uLightViewProj", frame.lightViewProj);
  size_t last = 0;
  while (last < _records.size() &&
         (_records[last].pass == Pass::Opaque || _records[last].pass == Pass::OpaqueUnlit))
    ++last;
  DrawRange(0, last, &Record::inLight, frame);
  glBindVertexArray(0);
}

void MeshBatcher::DrawPass(Pass pass, const FrameContext& frame) {
  auto first =
      std::find_if(_records.begin(), _records.end(), [&](const Record& r) { return r.pass == pass; });
  if (first == _records.end()) return;
  auto last = std::find_if(first, _records.end(), [&](const Record& r) { return r.pass != pass; });
  GlShader& shader = *ShaderFor(pass);
  // The solid pass's planes (the ground) have a program of their own.
  GlShader* planes = nullptr;
  if (pass == Pass::Opaque && std::any_of(first, last, [](const Record& r) { return r.plane; })) {
    planes = &_air->toonPlane;
    planes->Use();
    frame.ApplyLighting(*planes);
  }
  shader.Use();
  frame.ApplyLighting(shader);
  const bool blended = pass == Pass::Water || pass == Pass::Clouds || pass == Pass::Transparent;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Water and see-through surfaces must not hide what is drawn behind them later; the cloud cover must.
  glDepthMask(pass == Pass::Water || pass == Pass::Transparent ? GL_FALSE : GL_TRUE);
  DrawRange(static_cast<size_t>(first - _records.begin()), static_cast<size_t>(last - _records.begin()),
            &Record::inView, frame, planes, &shader);
  glDepthMask(GL_TRUE);
  if (blended) glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
