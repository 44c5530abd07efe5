#pragma once
// A level task at run time. The list and its view rely on this contract:
// - Enable() is called once, when the task becomes current. A goal already reached raises Completed inside
//   the call and listens to nothing; otherwise the model listens to the one game event that advances it.
// - Reaching the goal on a game event stops the listening first, then raises Completed, then Updated; every
//   other event the model hears raises only Updated.
// - A counting model keeps its count in one persisted integer (IJsonSerializable); others persist nothing.
#include <string>

#include "platform/Event.h"
#include "platform/json/IJsonSerializable.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

class ILevelTaskModel : public IJsonSerializable {
 public:
  virtual Event<>& Completed() = 0;
  virtual Event<>& Updated() = 0;
  virtual bool IsCompleted() const = 0;
  virtual const Sprite& Icon() const = 0;
  // The fraction of the goal reached; not clamped, a sale bigger than the goal goes past 1.
  virtual float Progress() const = 0;
  virtual std::string Description() const = 0;
  virtual std::string Status() const = 0;
  virtual void Enable() = 0;
};

}  // namespace skyrend
