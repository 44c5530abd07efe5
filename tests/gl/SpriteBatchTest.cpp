// The UI's quad batch: quads of many textures share draw calls and keep their order, past the number of
// textures one call can hold.
#include <gtest/gtest.h>

#include <array>

#include "RenderFixture.h"
#include "platform/gl/SpriteBatch.h"
#include "platform/gl/TextureCache.h"

namespace skyrend {
namespace {

using SpriteBatchTest = RenderFixture;

TEST_F(SpriteBatchTest, QuadsOfMoreTexturesThanACallHoldsAreDrawnInTheirOrder) {
  gl::TextureCache textures(SKYREND_SOURCE_DIR "/content");
  constexpr int Count = gl::SpriteBatch::Slots + 3;
  std::array<GLuint, Count> id{};
  std::array<Rgb, Count> colour{};
  for (int i = 0; i < Count; ++i) {
    colour[i] = {20 * i + 15, 240 - 20 * i, (i * 97) % 256};
    const unsigned char px[4] = {static_cast<unsigned char>(colour[i].r),
                                 static_cast<unsigned char>(colour[i].g),
                                 static_cast<unsigned char>(colour[i].b), 255};
    id[i] = textures.Put("test/" + std::to_string(i), px, 1, 1).id;
  }
  gl::SpriteBatch batch;
  ASSERT_TRUE(batch.Valid());
  int calls = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Width, Height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const GLuint white = textures.White().id;
  batch.Begin({Width, Height}, &calls, white);
  // Plain colour: no texture slot taken.
  batch.Rect(white, {0, 60}, {Width, 100}, {0, 0, 1, 1}, Color(0.2f, 0.4f, 0.6f, 1));
  // Quad i spans x from 10 i to the right edge: each covers the ones before it but for a 10-pixel strip.
  for (int i = 0; i < Count; ++i)
    batch.Rect(id[i], {10.0f * i, 0}, {Width, 50}, {0, 0, 1, 1}, Color(1, 1, 1, 1));
  // The first texture again, after the batch had to start over: a quad over everything on the right.
  batch.Rect(id[0], {200, 0}, {Width, 50}, {0, 0, 1, 1}, Color(1, 1, 1, 1));
  batch.End();
  gl::GlRenderer::ReadPixels(Width, Height, _pixels);
  // The quads of the first texture count twice: it is taken again after the batch started over.
  EXPECT_EQ(calls, (Count + 1 + gl::SpriteBatch::Slots - 1) / gl::SpriteBatch::Slots);
  EXPECT_TRUE(Near(At(100, 80), {51, 102, 153}, 2)) << "the plain quad in its own colour";
  for (int i = 0; i < Count; ++i)
    EXPECT_TRUE(Near(At(10.0f * i + 5, 25), colour[i], 2))
        << "strip " << i << " shows " << At(10.0f * i + 5, 25).r << "," << At(10.0f * i + 5, 25).g << ","
        << At(10.0f * i + 5, 25).b;
  EXPECT_TRUE(Near(At(250, 25), colour[0], 2));
}

}  // namespace
}  // namespace skyrend
