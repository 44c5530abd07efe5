/*
 * Turns content paths into GL textures and keeps them in one map until the cache is destroyed. A
 * lookup tries the map, then an image file, then a picture computed in code, and finally plain
 * white; the result is stored under the requested path, so later lookups touch neither disk nor
 * GL. Each entry owns its own GL texture. Uploading and deleting need a current GL context, in the
 * destructor too.
 */
#include "platform/gl/TextureCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/gl/IconPictures.h"

namespace skyrend::gl {

namespace {

// Expects RGBA rows without padding, the first one at v = 0, and leaves the new texture bound. The
// mipmaps are required by the minifying filter, which reads them.
GLuint Upload(const unsigned char* rgba, int width, int height) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Pictures of `size` pixels, drawn per pixel from the distance to the centre (in pixels).
template <class Shade>
std::vector<unsigned char> Draw(int size, Shade shade) {
  std::vector<unsigned char> px(static_cast<size_t>(size * size * 4));
  const float c = (static_cast<float>(size) - 1.0f) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float rgba[4] = {1, 1, 1, 1};
      shade(static_cast<float>(x) - c, static_cast<float>(y) - c, rgba);
      for (int k = 0; k < 4; ++k)
        px[static_cast<size_t>((y * size + x) * 4 + k)] =
            static_cast<unsigned char>(Clamp01(rgba[k]) * 255.0f + 0.5f);
    }
  return px;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [name, t] : _textures)
    if (t.id) glDeleteTextures(1, &t.id);
}

const TextureCache::Texture& TextureCache::Put(const std::string& name, const unsigned char* rgba, int width,
                                               int height) {
  // A repeated name reuses its map entry: the old GL texture is deleted and the entry overwritten
  // in place, so references from Get stay valid but copied ids go stale.
  Texture& t = _textures[name];
  if (t.id) glDeleteTextures(1, &t.id);
  t = {Upload(rgba, width, height), width, height};
  return t;
}

bool TextureCache::MakeBuiltin(std::string_view path, Texture& out) {
  const int s = 64;
  const float r = 31.0f;
  std::vector<unsigned char> px;
  if (path == "builtin/white") {
    px.assign(4 * 4 * 4, 255);
    out = {Upload(px.data(), 4, 4), 4, 4};
    return true;
  }
  // Icons are drawn at twice the size of the other shapes: they carry detail and show large on a phone.
  if (constexpr int icon = 128; DrawIcon(path, icon, px)) {
    out = {Upload(px.data(), icon, icon), icon, icon};
    return true;
  }
  if (path == "builtin/circle") {
    // Alpha falls from 1 to 0 over the last pixel before r, which smooths the edge: 30.5 from the
    // centre gives 0.5.
    px = Draw(s, [&](float x, float y, float* c) { c[3] = Clamp01(r - std::hypot(x, y)); });
  } else if (path == "builtin/ring") {
    px = Draw(s, [&](float x, float y, float* c) {
      const float d = std::hypot(x, y);
      // The product is the band, fully opaque from 27 to 30 pixels out; the sum adds a faint fill
      // inside 26.
      c[3] = Clamp01(r - d) * Clamp01(d - (r - 5.0f)) + 0.18f * Clamp01(r - 5.0f - d);
    });
  } else if (path == "builtin/rounded") {
    // Corners of a quarter of the picture: stretch the middle for any size of panel.
    px = Draw(s, [&](float x, float y, float* c) {
      // Distance beyond an inner square of half-width 19. Along a straight side one of the two is
      // zero, so one formula gives both the sides and the 12-pixel corner arcs.
      const float ex = std::max(std::abs(x) - (r - 12.0f), 0.0f),
                  ey = std::max(std::abs(y) - (r - 12.0f), 0.0f);
      c[3] = Clamp01(12.0f - std::hypot(ex, ey));
    });
  } else if (path == "sprites/coin.png") {
    px = Draw(s, [&](float x, float y, float* c) {
      const float d = std::hypot(x, y);
      const float rim = Clamp01(d - (r - 6.0f));
      const float light = Clamp01(0.5f + (-x - y) / (2.0f * r) * 0.6f);
      c[0] = 0.86f + 0.14f * light - 0.2f * rim;
      c[1] = 0.62f + 0.22f * light - 0.22f * rim;
      c[2] = 0.12f + 0.1f * light;
      // An embossed bar across the middle, as on a simple coin face.
      if (std::abs(x) < 5.0f && std::abs(y) < 13.0f && d < r - 8.0f) {
        c[0] = 1.0f, c[1] = 0.88f, c[2] = 0.4f;
      }
      c[3] = Clamp01(r - d);
    });
  } else {
    return false;
  }
  out = {Upload(px.data(), s, s), s, s};
  return true;
}

const TextureCache::Texture& TextureCache::Get(std::string_view path) {
  if (auto it = _textures.find(path); it != _textures.end()) return it->second;
  Texture t;
  // Names under builtin/ skip the disk; other paths try the file first, so a real coin picture
  // wins over the drawn one.
  if (!path.starts_with("builtin/")) {
    const std::string full = _root + "/" + std::string(path);
    int w = 0, h = 0, n = 0;
    if (unsigned char* data = stbi_load(full.c_str(), &w, &h, &n, 4)) {
      // Images are stored top row first; texture coordinates count from the bottom.
      std::vector<unsigned char> flipped(static_cast<size_t>(w * h * 4));
      for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>((h - 1 - y) * w * 4), w * 4,
                    flipped.data() + static_cast<size_t>(y * w * 4));
      stbi_image_free(data);
      t = {Upload(flipped.data(), w, h), w, h};
    }
  }
  // White is stored under the missing path too, so the warning comes once and the file is not
  // tried again, even if it appears later.
  if (!t.id && !MakeBuiltin(path, t)) {
    Log::Warning("renderer: cannot read texture {}; drawing it white", path);
    MakeBuiltin("builtin/white", t);
  }
  return _textures.emplace(std::string(path), t).first->second;
}

}  // namespace skyrend::gl
