/*
 * Draws the UI as textured quads through one sprite batch. Draw walks the UI system's list in
 * order: images become a single quad or nine slices, labels go through the text layout, and held
 * joysticks come last, on top. Corners run bottom-left, top-left, top-right, bottom-right, with y
 * counting up, and uv rectangles hold an origin and a size. Draw and DrawOverlay each begin and
 * end the batch themselves.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiSystem.h"

namespace skyrend::gl {

namespace {
// How often the renderer looks for joysticks again: they come with scenes, not every frame.
constexpr long long JoystickScanFrames = 30;
// The builtin rounded panel's corners, in its texture's pixels (its corner arcs end 13 pixels in).
constexpr float RoundedCorner = 16.0f;
}  // namespace

UiRenderer::UiRenderer(std::string contentRoot) : _textures(std::move(contentRoot)) {
  // If the bold file does not load, the regular one takes its place, so bold runs still have a
  // face to draw with.
  _regular.Load(TextMetrics::FindFontFile(false));
  if (!_bold.Load(TextMetrics::FindFontFile(true))) _bold.Load(TextMetrics::FindFontFile(false));
}

void UiRenderer::Draw(World& world, glm::vec2 screen, int* drawCalls) {
  auto* ui = world.FindSystem<UiSystem>();
  _batch.Begin(screen, drawCalls, _textures.White().id);
  if (ui) {
    for (const UiDrawItem& item : ui->DrawList()) {
      if (item.color.a <= 0.0f) continue;
      if (item.graphic->GetKind() == Graphic::Kind::Image)
        DrawImage(static_cast<const Image&>(*item.graphic), item);
      else if (_regular.Valid())
        DrawText(static_cast<const TextLabel&>(*item.graphic), item, world);
    }
  }
  DrawJoysticks(world);
  _batch.End();
}

// Corners are adjusted in a fixed order: fit the aspect, cut the fill, sink the button. The fill
// is therefore measured along the fitted picture, not the whole rectangle.
void UiRenderer::DrawImage(const Image& image, const UiDrawItem& item) {
  std::array<glm::vec2, 4> c = item.corners;
  const Sprite& sprite = image.GetSprite();
  if (!sprite.IsEmpty() && !image.PreserveAspect() && image.GetType() != Image::Type::Filled) {
    // The builtin rounded panel is a nine-slice of its own: its corners are its outer quarter.
    const glm::vec4 border = sprite.border != glm::vec4(0.0f)      ? sprite.border
                             : sprite.texture == "builtin/rounded" ? glm::vec4(RoundedCorner)
                                                                   : glm::vec4(0.0f);
    if (border != glm::vec4(0.0f)) {
      DrawSliced(image, item, border);
      return;
    }
  }
  glm::vec4 uv = sprite.IsEmpty() ? glm::vec4(0, 0, 1, 1) : sprite.uvRect;
  if (image.PreserveAspect() && !sprite.IsEmpty() && sprite.pixelSize.x > 0 && sprite.pixelSize.y > 0) {
    const glm::vec2 right = c[3] - c[0], up = c[1] - c[0];
    const float w = glm::length(right), h = glm::length(up);
    const float aspect = sprite.pixelSize.x / sprite.pixelSize.y;
    if (w > 0 && h > 0) {
      // The largest size of the right shape that fits: a 100 by 100 rectangle with aspect 2 gives
      // fitW = min(100, 200) = 100 and fitH = 50. Working along right and up keeps a rotated
      // element rotated.
      const float fitW = std::min(w, h * aspect), fitH = fitW / aspect;
      const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
      const glm::vec2 hx = right / w * fitW * 0.5f, hy = up / h * fitH * 0.5f;
      c = {centre - hx - hy, centre - hx + hy, centre + hx + hy, centre + hx - hy};
    }
  }
  if (image.GetType() == Image::Type::Filled) {
    const float f = image.FillAmount();
    if (f <= 0.0f) return;
    // Moves the right-hand corners and narrows the uv by the same share, so the picture is cut
    // off, not squeezed: 0.25 shows its left quarter.
    c[3] = c[0] + (c[3] - c[0]) * f;
    c[2] = c[1] + (c[2] - c[1]) * f;
    uv.z *= f;
  }
  // A pressed button sinks a little towards its centre.
  if (auto* button = image.Owner().GetComponent<Button>(); button && button->IsPressed()) {
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    for (glm::vec2& p : c) p = centre + (p - centre) * 0.94f;
  }
  const GLuint texture = sprite.IsEmpty() ? _textures.White().id : _textures.Get(sprite.texture).id;
  _batch.Quad(texture, c, uv, item.color);
}

// Splits the rectangle into a 3 by 3 grid: corners keep their size, edges stretch one way, the
// middle both ways. The border holds left, bottom, right and top in texture pixels.
void UiRenderer::DrawSliced(const Image& image, const UiDrawItem& item, glm::vec4 border) {
  std::array<glm::vec2, 4> c = item.corners;
  const Sprite& sprite = image.GetSprite();
  const TextureCache::Texture& texture = _textures.Get(sprite.texture);
  if (auto* button = image.Owner().GetComponent<Button>(); button && button->IsPressed()) {
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    for (glm::vec2& p : c) p = centre + (p - centre) * 0.94f;
  }
  const glm::vec2 right = c[3] - c[0], up = c[1] - c[0];
  const float w = glm::length(right), h = glm::length(up);
  if (w <= 0 || h <= 0) return;
  // Texture pixels to screen pixels as the element is scaled (canvas and parents), so a corner is as big on
  // screen as the element's other authored sizes.
  const RectTransform* rt = RectTransform::Of(image.Owner());
  // 200 canvas units drawn 400 pixels wide give 2, so a border of 16 takes 32 pixels. w is
  // measured after the press, so a pressed button's corners shrink with it.
  const float scale = rt && rt->Size().x > 0 ? w / rt->Size().x : 1.0f;
  // Corners never take more than half of a side.
  const float fit = std::min({1.0f, w / std::max(1e-3f, (border.x + border.z) * scale),
                              h / std::max(1e-3f, (border.y + border.w) * scale)});
  const float xs[4] = {0, border.x * scale * fit / w, 1 - border.z * scale * fit / w, 1};
  const float ys[4] = {0, border.y * scale * fit / h, 1 - border.w * scale * fit / h, 1};
  const glm::vec4 uv = sprite.uvRect;
  const float tw = texture.width > 0 ? static_cast<float>(texture.width) : 1.0f;
  const float th = texture.height > 0 ? static_cast<float>(texture.height) : 1.0f;
  // Borders as shares of the sprite's own area, not of the whole texture: for a sprite covering a
  // quarter of a 256-pixel width, 16 / 256 / 0.25 = 0.25.
  const float us[4] = {0, border.x / tw / uv.z, 1 - border.z / tw / uv.z, 1};
  const float vs[4] = {0, border.y / th / uv.w, 1 - border.w / th / uv.w, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      auto at = [&](float fx, float fy) { return c[0] + right * fx + up * fy; };
      const std::array<glm::vec2, 4> q = {at(xs[i], ys[j]), at(xs[i], ys[j + 1]), at(xs[i + 1], ys[j + 1]),
                                          at(xs[i + 1], ys[j])};
      const glm::vec4 part(uv.x + us[i] * uv.z, uv.y + vs[j] * uv.w, (us[i + 1] - us[i]) * uv.z,
                           (vs[j + 1] - vs[j]) * uv.w);
      _batch.Quad(texture.id, q, part, item.color);
    }
}

void UiRenderer::DrawText(const TextLabel& label, const UiDrawItem& item, World& world) {
  const auto& c = item.corners;
  // Text is laid out in the upright box around the corners, so a rotated label gets the box that
  // encloses it.
  glm::vec2 min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  glm::vec2 max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  const RectTransform* rt = RectTransform::Of(label.Owner());
  const float width = rt ? rt->Size().x : 0.0f;
  TextLayout::Style style;
  style.scale = (width > 0 ? (max.x - min.x) / width : 1.0f) * label.FitScale();
  style.color = item.color;
  // Splits the item's alpha into the label's own part and the rest: 0.3 with an own alpha of 0.6
  // leaves 0.5. The rest goes into style.alpha, which reaches inline pictures too; the check
  // avoids dividing by zero.
  const float own = label.GetColor().a * label.Tint().a;
  style.alpha = own > 0 ? item.color.a / own : 0.0f;
  style.color.a = label.GetColor().a * label.Tint().a;
  style.alignment = label.GetAlignment();
  style.wrap = label.WordWrap();
  auto* ui = world.FindSystem<UiSystem>();
  _layout.Draw(label.Runs(), min, max, style, _batch, _textures, [&](int index) -> const Sprite* {
    if (const Sprite* s = label.SpriteFor(index)) return s;
    return ui && ui->DefaultTextSprites() ? ui->DefaultTextSprites()->Find(index) : nullptr;
  });
}

void UiRenderer::DrawJoysticks(World& world) {
  const long long frame = world.Time().frameCount;
  // The second test catches a frame count that went back, as another world's may; the difference
  // alone would then stay negative for long. The start value of -1000 makes the first call scan.
  if (frame - _joystickScanFrame >= JoystickScanFrames || frame < _joystickScanFrame) {
    _joystickScanFrame = frame;
    _joysticks.clear();
    for (OnScreenJoystick* j : world.FindObjectsOfType<OnScreenJoystick>()) _joysticks.emplace_back(j);
  }
  for (const Handle<OnScreenJoystick>& h : _joysticks) {
    OnScreenJoystick* j = h.Get();
    // A joystick can go away between two scans, hence the null check.
    if (!j || !j->IsActiveAndEnabled() || !j->IsHeld()) continue;
    if (const RectTransform* rt = RectTransform::Of(j->Owner()); rt && rt->GetGraphic()) continue;
    const glm::vec2 centre = j->PressPosition();
    const float radius = 90.0f;
    // A direction of length 1 puts the knob 54 pixels out; with its radius of 37.8 it reaches just
    // past the 90-pixel ring.
    const glm::vec2 knob = centre + j->Direction() * radius * 0.6f;
    _batch.Rect(_textures.Get("builtin/ring").id, centre - radius, centre + radius, {0, 0, 1, 1},
                Color(1, 1, 1, 0.55f));
    _batch.Rect(_textures.Get("builtin/circle").id, knob - radius * 0.42f, knob + radius * 0.42f,
                {0, 0, 1, 1}, Color(1, 1, 1, 0.85f));
  }
}

void UiRenderer::DrawOverlay(const std::vector<std::string>& lines, glm::vec2 screen, int* drawCalls) {
  if (!_regular.Valid()) return;
  const float size = 16.0f, pad = 8.0f, lineHeight = 20.0f;
  float width = 0;
  for (const std::string& l : lines) width = std::max(width, _layout.Measure(l, size));
  _batch.Begin(screen, drawCalls, _textures.White().id);
  // Halfway down the left edge: clear of every HUD corner (the level title above all) and of the stick.
  const float boxHeight = pad * 2 + lineHeight * static_cast<float>(lines.size());
  // The box's top edge, as y counts up: on a 1080-pixel screen with five lines boxHeight is 116,
  // the top 598 and the bottom 482.
  const glm::vec2 topLeft(10.0f, std::floor((screen.y + boxHeight) * 0.5f));
  _batch.Rect(_textures.Get("builtin/rounded").id,
              {topLeft.x, topLeft.y - pad * 2 - lineHeight * static_cast<float>(lines.size())},
              {topLeft.x + width + pad * 2, topLeft.y}, {0, 0, 1, 1}, Color(0, 0, 0, 0.6f));
  for (size_t i = 0; i < lines.size(); ++i)
    _layout.DrawPlain(lines[i], {topLeft.x + pad, topLeft.y - pad - lineHeight * static_cast<float>(i)}, size,
                      Color(1, 1, 1, 1), _batch);
  _batch.End();
}

}  // namespace skyrend::gl
