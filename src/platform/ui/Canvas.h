#pragma once
// A screen-space canvas: the root of a tree of UI elements drawn over the 3D view. Its rectangle is the
// screen divided by the canvas scale, its object sits at the screen's centre scaled by that scale, so the
// world position of any element below it is its screen position in pixels. Canvases from every loaded scene
// draw and take pointer input together, in increasing sort order (ties: the earlier created below), so a
// higher canvas covers and blocks a lower one.
//
// The scale is either constant or follows the screen against a reference resolution, blending between
// matching its width (0) and its height (1) in log space. A canvas under another canvas is laid out as a
// plain element of that one.
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RectTransform;

class Canvas final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  SKYREND_COMPONENT_NAME(Canvas)

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  ScaleMode GetScaleMode() const { return _scaleMode; }
  void SetScaleMode(ScaleMode mode) { _scaleMode = mode; }
  float ScaleFactor() const { return _scaleFactor; }
  // Above 0; for ConstantPixelSize.
  void SetScaleFactor(float factor);
  const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
  // Both sides above 0; for ScaleWithScreenSize.
  void SetReferenceResolution(const glm::vec2& resolution);
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);

  // The scale for a screen of this size.
  float ScaleFor(glm::vec2 screenSize) const;
  bool IsRootCanvas() const;
  RectTransform& Rect() const;
  // Fits the canvas to the screen (the UI system does this before every layout).
  void ApplyScreen(glm::vec2 screenSize);

  static void Describe(TypeBuilder<Canvas>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _sortOrder = 0;
  ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
  float _scaleFactor = 1.0f;
  glm::vec2 _referenceResolution{1920.0f, 1080.0f};
  float _match = 0.0f;
};

}  // namespace skyrend
