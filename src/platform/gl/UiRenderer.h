#pragma once
// Draws the UI system's draw list over the frame: images (sprites, plain colour, left-to-right fill,
// preserved aspect), text labels with their rich text and inline pictures, pressed buttons a little sunk.
// An on-screen joystick that has no picture of its own is drawn, while held, as a ring where the thumb went
// down with a knob following it. Also draws the frame-time overlay.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/SpriteBatch.h"
#include "platform/gl/TextLayout.h"
#include "platform/gl/TextureCache.h"
#include "platform/scene/Handle.h"

namespace skyrend {
class World;
class OnScreenJoystick;
class Image;
class TextLabel;
struct UiDrawItem;
}  // namespace skyrend

namespace skyrend::gl {

class UiRenderer {
 public:
  explicit UiRenderer(std::string contentRoot);
  bool Valid() const { return _batch.Valid(); }
  bool HasFont() const { return _regular.Valid(); }

  void Draw(World& world, glm::vec2 screen, int* drawCalls);
  // Lines of text in a dark box at the top-left corner.
  void DrawOverlay(const std::vector<std::string>& lines, glm::vec2 screen, int* drawCalls);

  TextureCache& Textures() { return _textures; }

 private:
  void DrawImage(const Image& image, const UiDrawItem& item);
  void DrawSliced(const Image& image, const UiDrawItem& item, glm::vec4 border);
  void DrawText(const TextLabel& label, const UiDrawItem& item, World& world);
  void DrawJoysticks(World& world);

  TextureCache _textures;
  FontAtlas _regular;
  FontAtlas _bold;
  SpriteBatch _batch;
  TextLayout _layout{_regular, _bold};
  std::vector<Handle<OnScreenJoystick>> _joysticks;
  long long _joystickScanFrame = -1000;
};

}  // namespace skyrend::gl
