/*
 * Opens one hidden window and renderer for a whole test suite and gives each test a fresh world to
 * fill, step and draw. Drawing copies the frame into a pixel buffer, which the colour lookups then
 * read, so a test must draw before it samples. Lookups by world position also need the top camera
 * to have been made first. Where no window can be opened or the shaders do not build, a stored
 * reason makes the tests skip instead of fail.
 */
#include "RenderFixture.h"

#include <cstdlib>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/InputSystem.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

// Mesa's shader compiler keeps a few allocations until exit, in JIT code the leak checker cannot name; the
// sanitizer build of these tests would otherwise fail on the driver, not on the game.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace skyrend {

gl::GameWindow* RenderFixture::s_window = nullptr;
gl::GlRenderer* RenderFixture::s_renderer = nullptr;
std::string RenderFixture::s_skipReason;

void RenderFixture::SetUpTestSuite() {
  // The last argument keeps a driver already set in the environment. This has to come before the
  // window opens, when SDL picks its driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto window = std::make_unique<gl::GameWindow>();
  gl::WindowOptions o;
  o.width = Width;
  o.height = Height;
  o.hidden = true;
  o.allowOffscreen = true;
  o.vsync = false;
  std::string error;
  if (window->Open(o, &error) != gl::GameWindow::OpenResult::Opened) {
    s_skipReason = "no GL context can be had here (" + error + "); render tests skipped";
    // The local pointer frees the window here and both statics stay null, which SetUp checks.
    return;
  }
  // The statics own both objects from here until TearDownTestSuite deletes them.
  s_window = window.release();
  s_renderer = new gl::GlRenderer(SKYREND_SOURCE_DIR "/content");
  if (!s_renderer->Valid()) s_skipReason = "the renderer's shaders did not build";
}

void RenderFixture::TearDownTestSuite() {
  // The renderer goes first, while the window and its GL context still exist.
  delete s_renderer;
  s_renderer = nullptr;
  delete s_window;
  s_window = nullptr;
}

void RenderFixture::SetUp() {
  // The skip returns from SetUp before a world is made; TearDown still runs, and resetting an
  // empty pointer does nothing.
  if (!s_window || !s_renderer || !s_skipReason.empty()) GTEST_SKIP() << s_skipReason;
  _world = std::make_unique<World>();
  InstallEngineSystems(*_world);
  // The same size is used for drawing and for projecting points, so screen positions match pixels.
  _world->System<Screen>().SetSize(Width, Height);
}

void RenderFixture::TearDown() {
  _world.reset();
}

gl::RenderStats RenderFixture::Draw() {
  const gl::RenderStats stats = s_renderer->Render(*_world, Width, Height);
  gl::GlRenderer::ReadPixels(Width, Height, _pixels);
  return stats;
}

// Here y counts up from the bottom while the buffer's row 0 is the top, so y = 0 reads row Height
// - 1. Positions off the screen are clamped and give the nearest edge pixel, not an error.
RenderFixture::Rgb RenderFixture::At(float x, float y) const {
  const int px = std::clamp(static_cast<int>(x), 0, Width - 1);
  const int row = Height - 1 - std::clamp(static_cast<int>(y), 0, Height - 1);
  const size_t i = (static_cast<size_t>(row) * Width + static_cast<size_t>(px)) * 4;
  return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
}

RenderFixture::Rgb RenderFixture::AtWorld(const glm::vec3& p) const {
  const glm::vec3 s = _camera->WorldToScreenPoint(p, {static_cast<float>(Width), static_cast<float>(Height)});
  return At(s.x, s.y);
}

void RenderFixture::Step(int frames) {
  // Advances the world by a fixed sixtieth of a second a frame, so 60 frames are one second;
  // nothing is drawn.
  for (int i = 0; i < frames; ++i) _world->Frame(1.0f / 60.0f);
}

Camera& RenderFixture::TopCamera(float height) {
  SceneObject& o = _world->CreateObject("Camera");
  o.SetPosition({0, height, 0});
  // Looking straight down is parallel to the world's up, so +z is given as the up direction to fix
  // the camera's roll.
  o.SetRotation(MathUtil::LookRotation({0, -1, 0}, {0, 0, 1}));
  Camera& c = *o.AddComponent<Camera>();
  c.SetMainTagged(true);
  c.SetBackgroundColor({0, 0, 0, 1});
  // AtWorld projects through the camera made last.
  _camera = &c;
  return c;
}

SceneObject& RenderFixture::MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                                       std::shared_ptr<Material> material, const glm::vec3& position,
                                       const glm::vec3& scale) {
  SceneObject& o = _world->CreateObject(name);
  o.SetPosition(position);
  o.SetLocalScale(scale);
  o.AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  o.AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return o;
}

std::shared_ptr<Material> RenderFixture::TwoTone(const Color& lit, const Color& dim,
                                                 const std::string& shader) {
  // A new material on each call, so changing one object's colours leaves the others alone.
  auto m = std::make_shared<Material>(shader);
  m->SetColor("_Color", lit);
  m->SetColor("_ColorDim", dim);
  return m;
}

}  // namespace skyrend
