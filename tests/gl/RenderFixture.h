#pragma once
// A hidden window with a GL context (SDL's display-less driver when no display is asked for), one renderer
// for the whole suite, and a fresh world with the engine's systems for every test. Tests skip, saying why,
// where no GL context can be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gl/GameWindow.h"
#include "platform/gl/GlRenderer.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/World.h"

namespace skyrend {

class Camera;

class RenderFixture : public testing::Test {
 protected:
  static constexpr int Width = 320;
  static constexpr int Height = 180;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  struct Rgb {
    int r, g, b;
  };
  // Draws the world and reads the frame back.
  gl::RenderStats Draw();
  // The pixel at (x, y) in screen pixels from the bottom-left corner, of the last Draw.
  Rgb At(float x, float y) const;
  Rgb AtWorld(const glm::vec3& p) const;
  // Pixels of the last Draw inside the rectangle (screen pixels, bottom-left origin) passing `test`.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (test(At(static_cast<float>(x), static_cast<float>(y)))) ++n;
    return n;
  }
  void Step(int frames);

  // A main camera straight above the origin looking down (+Z up the screen), at `height`.
  Camera& TopCamera(float height = 20.0f);
  SceneObject& MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material, const glm::vec3& position,
                          const glm::vec3& scale = glm::vec3(1.0f));
  static std::shared_ptr<Material> TwoTone(const Color& lit, const Color& dim,
                                           const std::string& shader = "Toon");

  static bool Near(const Rgb& p, const Rgb& want, int tolerance) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
  }

  std::unique_ptr<World> _world;
  Camera* _camera = nullptr;
  std::vector<std::uint8_t> _pixels;

  static gl::GameWindow* s_window;
  static gl::GlRenderer* s_renderer;
  static std::string s_skipReason;
};

}  // namespace skyrend
