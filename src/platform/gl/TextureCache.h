#pragma once
// Textures by content path ("sprites/coin.png"), read with stb_image from the content folder on first use.
// A few pictures are also drawn in code under "builtin/" names (white, circle, ring, rounded, and the task
// icons of IconPictures.h), and the coin is drawn in code when its file is missing, so the game's UI never
// lacks its basic shapes. A missing texture draws white and is logged once.
#include <map>
#include <string>
#include <string_view>

#include "platform/gl/GlApi.h"

namespace skyrend::gl {

class TextureCache {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
  };

  explicit TextureCache(std::string contentRoot) : _root(std::move(contentRoot)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture& Get(std::string_view path);
  const Texture& White() { return Get("builtin/white"); }
  // An RGBA image made by code, kept under `name`.
  const Texture& Put(const std::string& name, const unsigned char* rgba, int width, int height);

 private:
  bool MakeBuiltin(std::string_view path, Texture& out);

  std::string _root;
  std::map<std::string, Texture, std::less<>> _textures;
};

}  // namespace skyrend::gl
