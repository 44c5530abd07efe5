#pragma once
// A ribbon left behind a moving object. While emitting, the object's world position is recorded whenever it
// has moved at least the minimum vertex distance; points older than Time() seconds of game time fade out
// and go. Stopping emission keeps the existing points until they expire.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class TrailRenderer final : public Renderer {
 public:
  struct Point {
    glm::vec3 position{0.0f};
    double time = 0;  // game time when recorded
  };
  SKYREND_COMPONENT_NAME(TrailRenderer)

  bool Emitting() const { return _emitting; }
  void SetEmitting(bool emitting) { _emitting = emitting; }
  // Seconds a point lives; at least 0.
  float Time() const { return _time; }
  void SetTime(float seconds);
  float MinVertexDistance() const { return _minVertexDistance; }
  void SetMinVertexDistance(float distance);
  float StartWidth() const { return _startWidth; }
  float EndWidth() const { return _endWidth; }
  void SetWidths(float start, float end);
  const Color& StartColor() const { return _startColor; }
  const Color& EndColor() const { return _endColor; }
  void SetColors(const Color& start, const Color& end);

  // Oldest first.
  const std::vector<Point>& Points() const { return _points; }
  void Clear() { _points.clear(); }

  // Called by the RenderSystem once per frame with the game time.
  void Simulate(double now);

  static void Describe(TypeBuilder<TrailRenderer>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool _emitting = true;
  float _time = 5.0f;
  float _minVertexDistance = 0.1f;
  float _startWidth = 1.0f;
  float _endWidth = 0.0f;
  Color _startColor{1, 1, 1, 1};
  Color _endColor{1, 1, 1, 0};
  std::vector<Point> _points;
};

}  // namespace skyrend
