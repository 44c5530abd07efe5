#pragma once
// A polyline drawn as a camera-facing ribbon with the renderer's material (the texture runs along it).
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class LineRenderer final : public Renderer {
 public:
  enum class TextureMode { Stretch, Tile };
  SKYREND_COMPONENT_NAME(LineRenderer)

  int PositionCount() const { return static_cast<int>(_positions.size()); }
  // Grows with points at the origin or drops the last ones.
  void SetPositionCount(int count);
  // Throws IndexOutOfRangeError outside [0, PositionCount).
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);
  void SetPositions(std::span<const glm::vec3> positions);
  const std::vector<glm::vec3>& Positions() const { return _positions; }

  // World coordinates, or the object's local ones.
  bool UseWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  float StartWidth() const { return _startWidth; }
  float EndWidth() const { return _endWidth; }
  void SetWidths(float start, float end);
  const Color& StartColor() const { return _startColor; }
  const Color& EndColor() const { return _endColor; }
  void SetColors(const Color& start, const Color& end);
  TextureMode GetTextureMode() const { return _textureMode; }
  void SetTextureMode(TextureMode mode) { _textureMode = mode; }

  static void Describe(TypeBuilder<LineRenderer>& type);

 private:
  std::vector<glm::vec3> _positions;
  bool _useWorldSpace = true;
  bool _loop = false;
  float _startWidth = 0.1f;
  float _endWidth = 0.1f;
  Color _startColor{1, 1, 1, 1};
  Color _endColor{1, 1, 1, 1};
  TextureMode _textureMode = TextureMode::Stretch;
};

}  // namespace skyrend
