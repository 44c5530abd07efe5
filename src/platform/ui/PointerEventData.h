#pragma once
// What a pointer handler is told: one pointer (mouse or finger) and its press, click and drag.
#include <glm/vec2.hpp>

namespace skyrend {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where the press began
  // Presses in quick succession on the same target count up: 2 is a double click.
  int clickCount = 0;
  double clickTime = 0;  // real time of the latest press
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler told about a potential drag may clear it to get drag events from the first pixel of motion.
  bool useDragThreshold = true;
  // Valid while the event is being handled.
  SceneObject* hitObject = nullptr;  // the topmost ray target under the pointer
  SceneObject* pressObject = nullptr;
  SceneObject* dragObject = nullptr;
};

}  // namespace skyrend
