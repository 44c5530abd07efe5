/*
 * Draws one box per live ground projector over the finished scene and leaves it to the shader to
 * find, from the scene's depth, which pixels to paint. The constructor uploads a single cube,
 * which Draw stretches to each projector's volume through a matrix. Wanted and IgnoresLayers let
 * the caller find out beforehand which copies of the scene Draw will need. Draw changes blending,
 * depth and culling state and sets fixed values again at its end.
 */
#include "platform/gl/ProjectorPass.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/gl/FrameContext.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::gl {

ProjectorPass::ProjectorPass() {
  _shader.Build("Projector", shaders::ProjectorVertex, shaders::ProjectorFragment);
  // The engine's box has the winding every other mesh has, so culling treats it alike.
  const auto cube = MeshPrimitives::Box(glm::vec3(2.0f));
  _indexCount = static_cast<GLsizei>(cube->Triangles().size());
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertices);
  glGenBuffers(1, &_indices);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  // Positions only: the stride is a bare vec3, and the cube's normals and uvs are not uploaded.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->Vertices().size() * sizeof(glm::vec3)),
               cube->Vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(cube->Triangles().size() * sizeof(std::uint32_t)),
               cube->Triangles().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

ProjectorPass::~ProjectorPass() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vertices);
  glDeleteBuffers(1, &_indices);
}

bool ProjectorPass::Wanted(const RenderSystem& renders) {
  // The same three tests as in Draw, material included, so the depth copy is asked for just when a
  // box will be drawn. Change them together.
  for (Renderer* r : renders.Renderers())
    if (dynamic_cast<GroundProjector*>(r) && r->IsActiveAndEnabled() && r->DrawnMaterial()) return true;
  return false;
}

bool ProjectorPass::IgnoresLayers(const RenderSystem& renders) {
  for (Renderer* r : renders.Renderers())
    if (auto* p = dynamic_cast<GroundProjector*>(r); p && p->IsActiveAndEnabled() && p->IgnoreLayers())
      return true;
  return false;
}

void ProjectorPass::Draw(const RenderSystem& renders, const FrameContext& frame, GLuint sceneDepth,
                         GLuint sceneLayers) {
  _shader.Use();
  _shader.Set("uViewProj", frame.viewProj);
  _shader.Set("uInverseViewProj", glm::inverse(frame.viewProj));
  _shader.Set("uViewport", frame.viewport);
  _shader.Set("uTime", frame.time);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneDepth);
  _shader.Set("uSceneDepth", 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sceneLayers);
  // Back to unit 0, so that later texture binds that choose no unit do not replace the layers on
  // unit 1.
  glActiveTexture(GL_TEXTURE0);
  _shader.Set("uSceneLayers", 1);
  glBindVertexArray(_vao);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The back faces usually lie beneath the ground they paint, where a depth test would reject
  // them.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Back faces only: the box still draws when the camera is inside it.
  glCullFace(GL_FRONT);
  for (Renderer* r : renders.Renderers()) {
    auto* projector = dynamic_cast<GroundProjector*>(r);
    if (!projector || !projector->IsActiveAndEnabled()) continue;
    const Material* material = projector->DrawnMaterial();
    if (!material) continue;
    const SceneObject& o = projector->Owner();
    // Position and rotation only, without the object's scale, so the inverse passed as
    // uWorldToProjector keeps distances in world units.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    const glm::vec2 half(projector->OrthographicSize() * projector->AspectRatio(),
                         projector->OrthographicSize());
    const float nearClip = projector->NearClip(), farClip = projector->FarClip();
    // The box runs along the projector's z axis from the near to the far clip. With near 1 and far
    // 21 its centre sits at 11 and its half depth is 10, so z spans 1 to 21. An orthographic size
    // of 5 with aspect 2 gives half sizes of 10 by 5.
    const glm::mat4 box = pose * glm::translate(glm::mat4(1.0f), {0, 0, (nearClip + farClip) * 0.5f}) *
                          glm::scale(glm::mat4(1.0f), {half.x, half.y, (farClip - nearClip) * 0.5f});
    _shader.Set("uBox", box);
    _shader.Set("uWorldToProjector", glm::inverse(pose));
    _shader.Set("uHalfSize", half);
    _shader.Set("uNearFar", glm::vec2(nearClip, farClip));
    // A material without the property still draws, with a black shadow at 0.45 alpha.
    const Color c = material->HasProperty("_Color") ? material->GetColor("_Color") : Color(0, 0, 0, 0.45f);
    _shader.Set("uColor", glm::vec4(c.r, c.g, c.b, c.a));
    const Color ring =
        material->HasProperty("_CircleColor") ? material->GetColor("_CircleColor") : Color(1, 1, 1, 0.85f);
    _shader.Set("uCircleColor", glm::vec4(ring.r, ring.g, ring.b, ring.a));
    _shader.Set("uRadius", material->GetFloat("_Radius"));
    _shader.Set("uCircleActive", static_cast<float>(material->GetInt("_CircleActive")));
    // A zero sceneLayers means the caller made no copy, so the mask is cleared and the shader is
    // not asked to judge by a texture that isn't there.
    _shader.Set("uIgnoreLayers", sceneLayers ? static_cast<int>(projector->IgnoreLayers()) : 0);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    frame.CountDraw();
  }
  // These are the values assumed for the rest of the frame; the state found on entry is not saved.
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
