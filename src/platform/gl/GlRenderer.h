#pragma once
// Draws one frame of the world with OpenGL 3.3 core: the main camera's view (sky, the sun's shadow map,
// meshes, ground projectors, water, clouds, see-through surfaces, particles, lines and trails) into an
// off-screen frame, the camera's full-screen material passes (IImageEffect) on that frame, then the frame on
// the window and the UI over it. Without a main camera only the UI is drawn, over the default sky colour.
// What cannot show costs nothing: a mesh outside the camera's view is not drawn into the frame (nor into
// the shadow map when it is outside the sun's box too), and the sky is not drawn behind a ground plane that
// fills the view.
// The settings (RenderQuality) may draw the scene without shadows and into a smaller frame, stretched over
// the window; the UI is drawn at the window's own resolution whatever they say.
//
// Needs a current GL context for its whole life. Steady-state frames allocate nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlShader.h"
#include "platform/gl/RenderTarget.h"
#include "platform/render/RenderQuality.h"

namespace skyrend {
class World;
class Camera;
class Material;
}  // namespace skyrend

namespace skyrend::gl {

class MeshBatcher;
class ProjectorPass;
class ParticlePass;
class RibbonPass;
class UiRenderer;
struct FrameContext;

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int particles = 0;
};

class GlRenderer {
 public:
  explicit GlRenderer(std::string contentRoot);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when a program failed to build (the log says which).
  bool Valid() const;
  bool HasFont() const;

  // Draws into the window's frame buffer of the given size. `overlay` lines, when any, are drawn in a box
  // halfway down the left edge (the frame-time overlay).
  RenderStats Render(World& world, int width, int height, const std::vector<std::string>& overlay = {});
  // The window's frame buffer as RGBA rows, top row first (as image files store them).
  static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

  // The sun's direction (towards it) and the size of its shadow map; 0 turns shadows off.
  static glm::vec3 SunDirection();
  void SetShadowMapSize(int size) { _shadowSize = size; }

  // Taken from the next frame on; a scale outside (0, 1] is read as the nearest end of that range.
  void SetSettings(const RenderSettings& settings);
  const RenderSettings& Settings() const { return _settings; }
  // The size of the frame the scene is drawn into for a window of the given size.
  static void SceneSize(const RenderSettings& settings, int width, int height, int& sceneWidth,
                        int& sceneHeight);

 private:
  void DrawScene(World& world, Camera& camera, int width, int height, float aspect, FrameContext& frame);
  // Places the sun's box around what the camera looks at; false when no shadows are drawn.
  bool AimShadows(FrameContext& frame);
  void RenderShadows(FrameContext& frame);
  GLuint RunImageEffects(Camera& camera, GLuint source, int width, int height, int* drawCalls);
  GlShader* EffectShader(const Material& material);
  void DrawFullScreen(int* drawCalls);
  bool EnsureShadowMap();

  std::unique_ptr<MeshBatcher> _meshes;
  std::unique_ptr<ProjectorPass> _projectors;
  std::unique_ptr<ParticlePass> _particles;
  std::unique_ptr<RibbonPass> _ribbons;
  std::unique_ptr<UiRenderer> _ui;
  GlShader _sky, _copy, _copyExact, _grayscale, _tint, _vignette;
  GLuint _emptyVao = 0;
  RenderTarget _scene, _post[2];
  GLuint _shadowFbo = 0, _shadowTexture = 0;
  int _shadowSize = 1024, _shadowBuilt = 0;
  RenderSettings _settings;
  std::vector<std::string> _unknownEffects;
  RenderStats _stats;
};

}  // namespace skyrend::gl
