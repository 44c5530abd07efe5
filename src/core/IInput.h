#pragma once
#include <glm/vec2.hpp>

#include "platform/Event.h"

namespace skyrend {

// A movement input source: the joystick, an AI, or nothing at all.
class IInput {
 public:
  virtual ~IInput() = default;
  virtual Event<>& AbilityUsed() = 0;
  virtual Event<>& PropThrowed() = 0;
  // On the ground plane: x along world x, y along world z; length 1 is full speed.
  virtual glm::vec2 Direction() const = 0;
  // Freezes the source for good.
  virtual void Lock() = 0;
};

}  // namespace skyrend
