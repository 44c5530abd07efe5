/*
 * Draws a whole frame of a world: Render has DrawScene paint the main camera's view into an
 * off-screen target, runs the camera's image effects over it, copies the result to the window and
 * draws the interface on top at full window size. The passes share one FrameContext, which
 * DrawScene fills before the first of them runs, and add to the same draw-call counter in _stats.
 * They also hand the GL state on to each other, with depth writes on and back faces culled between
 * passes, so a step that changes these has to put them back.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/ImagePass.h"
#include "platform/gl/FrameContext.h"
#include "platform/gl/MeshBatcher.h"
#include "platform/gl/ParticlePass.h"
#include "platform/gl/ProjectorPass.h"
#include "platform/gl/RibbonPass.h"
#include "platform/gl/ShaderSources.h"
#include "platform/gl/UiRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace skyrend::gl {

namespace {
// Fills the window when there is no main camera, or when the scene's target cannot be made.
const Color NoCameraSky{0.19f, 0.30f, 0.47f, 1.0f};
// Half the side of the square the shadow map covers, around where the camera looks.
constexpr float ShadowReach = 55.0f;

glm::vec3 Rgb(const Color& c) {
  return {c.r, c.g, c.b};
}
}  // namespace

glm::vec3 GlRenderer::SunDirection() {
  // High, behind the default view's left shoulder: the faces turned to the camera are lit and the shadows
  // fall away from it.
  return glm::normalize(glm::vec3(-0.45f, 0.85f, -0.5f));
}

// Needs a current GL context, since programs and GL objects are made right here. A program that
// fails to build does not stop the construction; Valid() tells afterwards.
GlRenderer::GlRenderer(std::string contentRoot) {
  _meshes = std::make_unique<MeshBatcher>();
  _projectors = std::make_unique<ProjectorPass>();
  _particles = std::make_unique<ParticlePass>();
  _ribbons = std::make_unique<RibbonPass>();
  _ui = std::make_unique<UiRenderer>(std::move(contentRoot));
  _sky.Build("Sky", shaders::SkyVertex, shaders::SkyFragment);
  _copy.Build("Copy", shaders::FullScreenVertex, shaders::CopyFragment);
  _copyExact.Build("CopyExact", shaders::FullScreenVertex, shaders::CopyExactFragment);
  _grayscale.Build("Grayscale", shaders::FullScreenVertex, shaders::GrayscaleFragment);
  _tint.Build("Tint", shaders::FullScreenVertex, shaders::TintFragment);
  _vignette.Build("Vignette", shaders::FullScreenVertex, shaders::VignetteFragment);
  // The core profile draws nothing without a bound vertex array, even for a program that reads no
  // attributes.
  glGenVertexArrays(1, &_emptyVao);
}

GlRenderer::~GlRenderer() {
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool GlRenderer::Valid() const {
  return _meshes->Valid() && _projectors->Valid() && _particles->Valid() && _ribbons->Valid() &&
         _ui->Valid() && _sky.Valid() && _copy.Valid() && _copyExact.Valid() && _grayscale.Valid() &&
         _tint.Valid() && _vignette.Valid();
}

bool GlRenderer::HasFont() const {
  return _ui->HasFont();
}

void GlRenderer::SetSettings(const RenderSettings& settings) {
  _settings = settings;
  // Written as a negation so that NaN is caught along with zero and negative scales.
  if (!(_settings.scale > 0.0f)) _settings.scale = RenderScaleSteps.back();
  _settings.scale = std::min(_settings.scale, 1.0f);
}

void GlRenderer::SceneSize(const RenderSettings& settings, int width, int height, int& sceneWidth,
                           int& sceneHeight) {
  // Rounded to the nearest pixel and never below 1: 1366×768 at a scale of 0.75 becomes 1025×576.
  sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * settings.scale)));
  sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * settings.scale)));
}

// Makes the depth texture and its frame buffer on first use, and again when the wanted size
// differs from the built one. False means this frame has no shadows.
bool GlRenderer::EnsureShadowMap() {
  // Switched off, the map is kept: switching back costs nothing.
  if (_shadowSize <= 0 || !_settings.shadows) return false;
  if (_shadowFbo && _shadowBuilt == _shadowSize) return true;
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  glGenTextures(1, &_shadowTexture);
  glBindTexture(GL_TEXTURE_2D, _shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a lookup returns whether the given depth is at most the stored one, not
  // the depth itself, so the texture has to be read through a shadow sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
  // The frame buffer has no colour attachment; desktop GL 3.3 calls it incomplete if a draw or
  // read buffer still names one.
  DrawBufferNone();
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Warning("renderer: no shadow map ({}x{} refused); drawing without shadows", _shadowSize,
                 _shadowSize);
    // While the size is zero, later calls return at the top, so a refusal is neither retried nor
    // logged every frame.
    _shadowSize = 0;
    return false;
  }
  _shadowBuilt = _shadowSize;
  return true;
}

// Works out the sun's view and projection without drawing anything. On false, lightViewProj is
// left untouched and RenderShadows must not run.
bool GlRenderer::AimShadows(FrameContext& frame) {
  if (!EnsureShadowMap()) return false;
  // Aim at the ground point in the middle of the view, snapped to whole shadow-map texels so the shadows'
  // edges do not crawl while the camera glides.
  glm::vec3 target = frame.cameraPosition + frame.cameraForward * 40.0f;
  // Follows the view down to the plane y = 0: from a height of 30 with a forward y of -0.5, the
  // distance is 60. For a level or rising view that distance would be huge or negative, so the
  // point 40 ahead is kept.
  if (frame.cameraForward.y < -0.05f)
    target = frame.cameraPosition + frame.cameraForward * (-frame.cameraPosition.y / frame.cameraForward.y);
  const float texel = 2.0f * ShadowReach / static_cast<float>(_shadowSize);
  // The sun's view does not move with the camera. That keeps the texel grid in one place from
  // frame to frame, which the snapping below depends on.
  const glm::mat4 lightView = glm::lookAt(frame.sunDirection * 150.0f, glm::vec3(0.0f), glm::vec3(0, 1, 0));
  glm::vec3 t = glm::vec3(lightView * glm::vec4(target, 1.0f));
  t.x = std::floor(t.x / texel) * texel;
  t.y = std::floor(t.y / texel) * texel;
  // The view looks down its negative z, so -t.z is the target's distance from the eye. A target at
  // the origin has t.z = -150 and gets a depth range of -50 to 350, so casters behind the eye
  // still count.
  const glm::mat4 projection = glm::ortho(t.x - ShadowReach, t.x + ShadowReach, t.y - ShadowReach,
                                          t.y + ShadowReach, -t.z - 200.0f, -t.z + 200.0f);
  frame.lightViewProj = projection * lightView;
  return true;
}

void GlRenderer::RenderShadows(FrameContext& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // Both faces cast, so a one-sided mesh throws a shadow whichever way it is turned.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the sun, so that lit surfaces do not shadow
  // themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  _meshes->DrawShadowCasters(frame);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  // Set only once the casters are drawn: until then the frame says there is no map, and nothing
  // samples the texture while it is being written.
  frame.shadowMap = _shadowTexture;
  frame.shadowTexel = 1.0f / static_cast<float>(_shadowSize);
}

// Draws three vertices with no buffer behind them, so the program in use must make their positions
// itself. The caller chooses the program, target and depth state; culling is turned off here, so
// the winding does not matter.
void GlRenderer::DrawFullScreen(int* drawCalls) {
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (drawCalls) ++*drawCalls;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// Paints the view into _scene from solid to see-through. Projectors need the depth and layers of
// the solid meshes, and the later passes go over the finished picture, so the order of the passes
// is part of the result.
void GlRenderer::DrawScene(World& world, Camera& camera, int width, int height, float aspect,
                           FrameContext& frame) {
  const RenderSystem* renders = world.FindSystem<RenderSystem>();
  frame.view = camera.ViewMatrix();
  frame.projection = camera.ProjectionMatrix(aspect);
  frame.viewProj = frame.projection * frame.view;
  const SceneObject& eye = camera.Owner();
  frame.cameraPosition = eye.Position();
  frame.cameraRight = eye.Right();
  frame.cameraUp = eye.Up();
  frame.cameraForward = eye.Forward();
  frame.viewport = {static_cast<float>(width), static_cast<float>(height)};
  frame.sunDirection = SunDirection();
  const Color sky = camera.BackgroundColor();
  // The haze is the sky colour taken 35% of the way to white: a channel of 0.2 becomes 0.48.
  frame.fogColor = glm::mix(Rgb(sky), glm::vec3(1.0f), 0.35f);
  // A far clip of 500 puts the haze between 60 and 225.
  frame.fogRange = {camera.FarClip() * 0.12f, camera.FarClip() * 0.45f};
  frame.time = static_cast<float>(world.Time().time);

  if (renders) {
    // The sun's box is known before the meshes are gathered, so each is kept only for the passes it can
    // show in.
    const bool shadows = AimShadows(frame);
    _meshes->Collect(*renders, frame, shadows);
    if (shadows) RenderShadows(frame);
  }
  _scene.Bind();
  // Layer writing is on for the clear, because clearing colour buffer 1 has no effect unless it is
  // enabled for drawing.
  _scene.WriteLayers(true);
  const GLfloat clearSky[4] = {sky.r, sky.g, sky.b, 1.0f}, nothing[4] = {0, 0, 0, 0};
  glClearBufferfv(GL_COLOR, 0, clearSky);
  glClearBufferfv(GL_COLOR, 1, nothing);
  glClear(GL_DEPTH_BUFFER_BIT);
  _scene.WriteLayers(false);
  glEnable(GL_DEPTH_TEST);
  // "Or equal" matters for the sky: at the far plane its depth equals the cleared value, and a
  // strict test would refuse it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the engine winds front faces clockwise, seen from outside
  if (renders) {
    // The solid meshes note their layer beside their colour: what the projectors read.
    _scene.WriteLayers(true);
    _meshes->DrawPass(MeshBatcher::Pass::Opaque, frame);
    _meshes->DrawPass(MeshBatcher::Pass::OpaqueUnlit, frame);
    _scene.WriteLayers(false);
  }
  // The sky: the camera's colour overhead, paler towards the horizon. Drawn at the far plane after the
  // solid meshes, so the depth test spares the software renderer every pixel they already cover; not at all
  // when the ground fills the view, since even a pixel the depth test refuses costs it a visit.
  if (!renders || !_meshes->GroundFillsView()) {
    _sky.Use();
    _sky.Set("uTop", Rgb(sky));
    _sky.Set("uBottom", frame.fogColor);
    glDepthMask(GL_FALSE);
    DrawFullScreen(frame.drawCalls);
    glDepthMask(GL_TRUE);
  }
  // A world without a render system shows just the sky, and its instance and particle counts stay
  // zero.
  if (!renders) return;
  if (ProjectorPass::Wanted(*renders)) {
    // The projectors read the scene's depth and layers while they paint its colour: through a frame buffer
    // that holds the colour alone, nothing they read is being drawn into, and nothing needs copying.
    _scene.BindColorOnly();
    _projectors->Draw(*renders, frame, _scene.DepthTexture(),
                      ProjectorPass::IgnoresLayers(*renders) ? _scene.LayerTexture() : 0);
    _scene.Bind();
  }
  _meshes->DrawPass(MeshBatcher::Pass::Water, frame);
  _meshes->DrawPass(MeshBatcher::Pass::Clouds, frame);
  // Comes after the cover, so that what it draws lands over the clouds.
  _meshes->DrawThroughCover(frame);
  _meshes->DrawPass(MeshBatcher::Pass::Transparent, frame);
  _particles->Draw(*renders, frame);
  _ribbons->Draw(*renders, frame, world.Time().time);
  _stats.instances = _meshes->InstanceCount();
  _stats.particles = _particles->LastCount();
}

// Finds the program by the material's shader name. An unknown name gives null and is remembered,
// so an effect asked for every frame warns once.
GlShader* GlRenderer::EffectShader(const Material& material) {
  const std::string& name = material.ShaderName();
  if (name == "Grayscale") return &_grayscale;
  if (name == "Tint") return &_tint;
  if (name == "Vignette") return &_vignette;
  if (std::find(_unknownEffects.begin(), _unknownEffects.end(), name) == _unknownEffects.end()) {
    _unknownEffects.push_back(name);
    Log::Warning("renderer: no full-screen shader named '{}'; the pass shows the frame as it is", name);
  }
  return nullptr;
}

// Runs the camera's blits as a chain, each reading the picture the last one made, and returns the
// texture that holds the final one. With nothing written, or every blit skipped, that is the
// source itself.
GLuint GlRenderer::RunImageEffects(Camera& camera, GLuint source, int width, int height, int* drawCalls) {
  ImagePass pass(0, 1);
  camera.RunImageEffects(pass);
  if (!pass.Written()) return source;
  GLuint current = source;
  int next = 0;
  for (const struct ImagePass::Blit& blit : pass.Blits()) {
    if (!blit.material) continue;
    GlShader* shader = EffectShader(*blit.material);
    if (!shader) continue;
    // The two targets take turns: the first blit writes _post[0], the second reads it and writes
    // _post[1], the third goes back to _post[0]. The turn passes only after a draw, so no blit
    // reads the texture it is writing.
    RenderTarget& target = _post[next];
    // If the target cannot be made, the chain stops and the last finished picture is shown.
    if (!target.Ensure(width, height, RenderTarget::Depth::None)) break;
    target.Bind();
    shader->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, current);
    shader->Set("uSource", 0);
    // A property that the material lacks counts as white or as 1.
    const Color c =
        blit.material->HasProperty("_Color") ? blit.material->GetColor("_Color") : Color(1, 1, 1, 1);
    shader->Set("_Color", glm::vec4(c.r, c.g, c.b, c.a));
    shader->Set("_Amount", blit.material->HasProperty("_Amount") ? blit.material->GetFloat("_Amount") : 1.0f);
    shader->Set("_Intensity",
                blit.material->HasProperty("_Intensity") ? blit.material->GetFloat("_Intensity") : 1.0f);
    glDisable(GL_DEPTH_TEST);
    DrawFullScreen(drawCalls);
    current = target.ColorTexture();
    next ^= 1;
  }
  return current;
}

RenderStats GlRenderer::Render(World& world, int width, int height, const std::vector<std::string>& overlay) {
  // A window of no size still gets one pixel, which keeps the aspect ratio below from dividing by
  // zero.
  width = std::max(width, 1);
  height = std::max(height, 1);
  _stats = {};
  FrameContext frame;
  // The counter lives in _stats, so the reset above has to come before any pass counts.
  frame.drawCalls = &_stats.drawCalls;
  auto* cameras = world.FindSystem<CameraSystem>();
  Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  int sceneWidth = width, sceneHeight = height;
  SceneSize(_settings, width, height, sceneWidth, sceneHeight);
  if (camera && _scene.Ensure(sceneWidth, sceneHeight, RenderTarget::Depth::Texture, true)) {
    // The window's proportions, not the rounded smaller frame's: the picture must not stretch.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    DrawScene(world, *camera, sceneWidth, sceneHeight, aspect, frame);
    const GLuint shown =
        RunImageEffects(*camera, _scene.ColorTexture(), sceneWidth, sceneHeight, frame.drawCalls);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scene and effect targets may be smaller than the window, so the viewport is set back to
    // the full size before the copy.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    GlShader& copy = sceneWidth == width && sceneHeight == height ? _copyExact : _copy;
    copy.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shown);
    copy.Set("uSource", 0);
    copy.Set("uVignette", 0.22f);
    // Stretched over the window by the texture's linear filter when the scene was drawn smaller.
    DrawFullScreen(frame.drawCalls);
  } else {
    glClearColor(NoCameraSky.r, NoCameraSky.g, NoCameraSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  // The depth test is still off here on the camera path, and is switched on again only after the
  // overlay.
  _ui->Draw(world, screen, frame.drawCalls);
  if (!overlay.empty()) _ui->DrawOverlay(overlay, screen, frame.drawCalls);
  glEnable(GL_DEPTH_TEST);
  return _stats;
}

// Reads the window's frame buffer, so call it after Render and before the swap, which leaves the
// back buffer's contents undefined. The result has its top row first.
void GlRenderer::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The GL reads bottom row first.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from the outside in; with 5 rows, 0 trades with 4 and 1 with 3, and the middle one
  // stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
}

}  // namespace skyrend::gl
