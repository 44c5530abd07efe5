// Shapes named in content (a box, a cylinder, a sphere of any size) are drawn as one unit shape stretched:
// every size of a kind is one batch, and each still covers exactly its own size on the screen.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineTypes.h"

namespace skyrend {
namespace {

using AuthoredShapeRenderTest = RenderFixture;

TEST_F(AuthoredShapeRenderTest, EverySizeOfAShapeIsOneBatchDrawnAtItsOwnSize) {
  TypeRegistry types;
  RegisterEngineTypes(types);
  Content content(*_world, types, "/nonexistent/skyrend-shapes");
  content.Files().SetInMemory("assets/Red.asset.json", R"({"type": "Material", "fields": {"_shader": "Toon",
      "_colors": [{"name": "_Color", "value": [0.9, 0.1, 0.1, 1]}, {"name": "_ColorDim", "value": [0.9, 0.1, 0.1, 1]}]}})");
  auto shape = [](const char* name, const char* primitive, const char* size, const char* at) {
    return std::string(R"({"name": ")") + name + R"(", "transform": {"position": )" + at +
           R"(}, "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": ")" + primitive +
           R"(", "size": )" + size +
           R"(}}}, {"type": "MeshRenderer", "fields": {"material": "assets/Red.asset.json"}}]})";
  };
  content.Files().SetInMemory("scenes/Shapes.scene.json",
                              "{\"objects\": [" + shape("Slab", "box", "[2, 1, 6]", "[-10, 0, 0]") + ", " +
                                  shape("Block", "box", "[4, 2, 2]", "[-3, 0, 4]") + ", " +
                                  shape("Cube", "box", "[1, 1, 1]", "[-3, 0, -4]") + ", " +
                                  shape("Drum", "cylinder", "[6, 1, 0]", "[6, 0, 0]") + ", " +
                                  shape("Post", "cylinder", "[1, 3, 0]", "[12, 0, -6]") + ", " +
                                  shape("Ball", "sphere", "[3, 0, 0]", "[13, 0, 5]") + "]}");
  auto op = content.Scenes().LoadSceneNow("scenes/Shapes.scene.json");
  ASSERT_NE(op.GetScene(), nullptr);
  TopCamera(40.0f);
  const gl::RenderStats stats = Draw();
  EXPECT_EQ(stats.instances, 6);
  // Sky, the frame's copy, and per kind of shape one call into the shadow map and one into the frame.
  EXPECT_LE(stats.drawCalls, 2 + 2 * 3);
  auto red = [&](glm::vec3 p) { return AtWorld(p).r > 120; };
  struct Edge {
    const char* what;
    glm::vec3 in, out;
  };
  // Just inside and just outside each shape's rim, seen from above (the sun's shadows fall away from the
  // rims sampled here).
  const Edge edges[] = {{"slab's long side", {-10.0f, 0.5f, 2.6f}, {-10.0f, 0.5f, 3.4f}},
                        {"slab's short side", {-10.7f, 0.5f, 0.0f}, {-11.3f, 0.5f, 0.0f}},
                        {"block's width", {-4.7f, 1.0f, 4.0f}, {-5.3f, 1.0f, 4.0f}},
                        {"block's depth", {-3.0f, 1.0f, 4.7f}, {-3.0f, 1.0f, 5.3f}},
                        {"cube", {-3.3f, 0.5f, -4.0f}, {-3.7f, 0.5f, -4.0f}},
                        {"drum's radius", {8.6f, 0.5f, 0.0f}, {9.4f, 0.5f, 0.0f}},
                        {"post's radius", {12.0f, 1.5f, -6.35f}, {12.0f, 1.5f, -6.75f}},
                        {"ball's radius", {13.0f, 0.0f, 6.2f}, {13.0f, 0.0f, 6.9f}}};
  for (const Edge& e : edges) {
    EXPECT_TRUE(red(e.in)) << e.what << " inside";
    EXPECT_FALSE(red(e.out)) << e.what << " outside";
  }
}

}  // namespace
}  // namespace skyrend
