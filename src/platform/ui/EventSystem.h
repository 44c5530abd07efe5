#pragma once
// Turns the frame's pointer input into UI events: press, release, click (with a count: presses on the same
// target less than DoubleClickTime apart in real time count up), potential drag, begin drag, drag and end
// drag. One event system is current at a time, the earliest enabled one still live, and it serves every
// canvas of every loaded scene: a level scene's own event system waits, unused, while the menu's is current.
//
// Each pointer keeps its own press and drag, so a finger on the joystick and another on a button work
// together. Exceptions thrown by handlers are logged with the object's name; the other events still go out.
#include <array>
#include <span>

#include "platform/input/InputSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerEventData.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class UiSystem;

class EventSystem final : public Component {
 public:
  static constexpr double DoubleClickTime = 0.3;
  SKYREND_COMPONENT_NAME(EventSystem)

  // The current event system of the world, or null.
  static EventSystem* Current(const World& world);
  bool IsCurrent() const;

  // Pixels a pressed pointer must move before a drag begins.
  int PixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

  // Replays a frame's pointer events (the UI system does this for the current event system).
  void Process(std::span<const InputSystem::PointerSample> samples, UiSystem& ui, double realTime);
  // Forgets every press and drag in progress; drags that were under way get their end.
  void ResetPointers();

  static void Describe(TypeBuilder<EventSystem>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    bool used = false;
    bool pressed = false;
    PointerEventData data;
    Handle<SceneObject> press;
    Handle<SceneObject> lastPress;
    Handle<SceneObject> drag;
  };
  Pointer* FindOrAdd(int id);
  void Down(Pointer& p, glm::vec2 position, UiSystem& ui, double realTime);
  void Move(Pointer& p, glm::vec2 position);
  void Up(Pointer& p, glm::vec2 position, UiSystem& ui);
  void Refresh(Pointer& p);

  int _dragThreshold = 10;
  std::array<Pointer, InputSystem::MaxPointers> _pointers{};
};

}  // namespace skyrend
