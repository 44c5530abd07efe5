/*
 * Turns pointer samples into handler calls on UI objects. Process finds the slot for each sample's
 * pointer id; Down raycasts and picks a press target and a drag target, Move starts and continues
 * the drag, and Up delivers release, click and end of drag. Targets are kept as handles and read
 * again after handlers have run, since a handler may destroy them. Refresh copies them into the
 * event data that handlers see.
 */
#include "platform/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "platform/content/AccessorField.h"
#include "platform/scene/World.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

namespace {

template <class I>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (dynamic_cast<I*>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}

// The first object from `from` up through its parents with a live handler of I, or null.
template <class I>
SceneObject* HandlerOf(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent())
    if (HasHandler<I>(*o)) return o;
  return nullptr;
}

// Calls every live handler of I on `target`; true when there was one.
template <class I>
bool Send(SceneObject* target, PointerEventData& data, void (I::*method)(PointerEventData&),
          const char* what) {
  if (!target) return false;
  Handle<SceneObject> alive(target);
  bool any = false;
  // By index: a handler may add components; the object itself may be torn down by one.
  for (size_t i = 0; alive && i < target->Components().size(); ++i) {
    Component* c = target->Components()[i].get();
    auto* handler = dynamic_cast<I*>(c);
    if (!handler || !c->IsActiveAndEnabled()) continue;
    any = true;
    c->RunGuarded(what, [&] { (handler->*method)(data); });
  }
  return any;
}

}  // namespace

EventSystem* EventSystem::Current(const World& world) {
  auto* ui = world.FindSystem<UiSystem>();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

bool EventSystem::IsCurrent() const {
  return Current(GetWorld()) == this;
}

void EventSystem::OnEnable() {
  if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->_eventSystems.Add(this);
}

void EventSystem::OnDisable() {
  ResetPointers();
  if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->_eventSystems.Remove(this);
}

// Returns null when every slot belongs to a pressed pointer, and Process then skips the sample. A
// slot handed out here starts unpressed, so a release whose press was skipped does nothing.
EventSystem::Pointer* EventSystem::FindOrAdd(int id) {
  for (auto& p : _pointers)
    if (p.used && p.data.pointerId == id) return &p;
  // A free slot first; else one whose pointer is up (losing only its double-click memory).
  Pointer* slot = nullptr;
  for (auto& p : _pointers)
    if (!p.used) {
      slot = &p;
      break;
    }
  if (!slot)
    for (auto& p : _pointers)
      if (!p.pressed) {
        slot = &p;
        break;
      }
  if (!slot) return nullptr;
  *slot = Pointer{};
  slot->used = true;
  slot->data.pointerId = id;
  return slot;
}

// The event data holds plain pointers, so this must run again whenever a handle is reassigned or
// its object may have gone, before the data reaches another handler.
void EventSystem::Refresh(Pointer& p) {
  p.data.pressObject = p.press.Get();
  p.data.dragObject = p.drag.Get();
}

void EventSystem::Process(std::span<const InputSystem::PointerSample> samples, UiSystem& ui,
                          double realTime) {
  using Kind = InputSystem::PointerSample::Kind;
  for (const auto& s : samples) {
    Pointer* p = FindOrAdd(s.pointerId);
    if (!p) continue;
    switch (s.kind) {
      case Kind::Down:
        Down(*p, s.position, ui, realTime);
        break;
      case Kind::Move:
        Move(*p, s.position);
        break;
      case Kind::Up:
        Up(*p, s.position, ui);
        break;
    }
  }
}

void EventSystem::Down(Pointer& p, glm::vec2 position, UiSystem& ui, double realTime) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  d.dragging = false;
  // Set again for each press, before OnInitializePotentialDrag, so a handler can clear it there
  // and have the drag begin on the next move whatever the distance.
  d.useDragThreshold = true;
  d.hitObject = ui.Raycast(position);
  Refresh(p);
  p.pressed = true;

  // The nearest down handler takes the press; a click handler is looked for only when there is
  // none. p.press is assigned after OnPointerDown, so that handler does not yet see the new press
  // object.
  SceneObject* pressed = HandlerOf<IPointerDownHandler>(d.hitObject);
  if (pressed)
    Send<IPointerDownHandler>(pressed, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
  else
    pressed = HandlerOf<IPointerClickHandler>(d.hitObject);
  // Time is measured from press to press, so three quick presses on one object count 1, 2, 3.
  // Another object or a longer pause starts again at 1.
  if (pressed && pressed == p.lastPress.Get() && realTime - d.clickTime < DoubleClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = realTime;
  p.press = pressed;
  // Searched separately from the press, so the drag may go to a parent of the pressed object.
  p.drag = HandlerOf<IDragHandler>(d.hitObject);
  Refresh(p);
  if (SceneObject* drag = p.drag.Get())
    Send<IInitializePotentialDragHandler>(
        drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag, "OnInitializePotentialDrag");
}

void EventSystem::Move(Pointer& p, glm::vec2 position) {
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  // An unpressed pointer only has its position and delta tracked. No raycast is made on a move, so
  // hitObject stays what the press hit.
  if (!p.pressed) return;
  Refresh(p);
  SceneObject* drag = p.drag.Get();
  if (!drag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(_dragThreshold);
    // Measured from the press position, not from the last move: with a threshold of 10, going from
    // (100, 100) to (106, 108) is exactly 10 and begins the drag.
    if (d.useDragThreshold && glm::distance(d.pressPosition, position) < threshold) return;
    d.dragging = true;
    Send<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
    // A drag taken by another object than the press ends the press without a click.
    SceneObject* press = p.press.Get();
    if (press && press != drag) {
      Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
      d.eligibleForClick = false;
      // With the press cleared, Up sends no second OnPointerUp and no click.
      p.press = nullptr;
      Refresh(p);
    }
  }
  // Read again because the handlers above may have destroyed the drag object. The move that begins
  // a drag also delivers its first OnDrag.
  if (SceneObject* still = p.drag.Get()) Send<IDragHandler>(still, d, &IDragHandler::OnDrag, "OnDrag");
}

void EventSystem::Up(Pointer& p, glm::vec2 position, UiSystem& ui) {
  if (!p.pressed) return;
  PointerEventData& d = p.data;
  d.delta = position - d.position;
  d.position = position;
  d.hitObject = ui.Raycast(position);
  Refresh(p);
  SceneObject* press = p.press.Get();
  if (press) Send<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
  // OnPointerUp may have destroyed the object, so the handle is asked again.
  press = p.press.Get();
  // The release must land on the pressed object or on something below it whose nearest click
  // handler it is. Dragging the pressed object itself leaves the click eligible unless a handler
  // clears the flag.
  if (press && d.eligibleForClick && press == HandlerOf<IPointerClickHandler>(d.hitObject))
    Send<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
  if (SceneObject* drag = p.drag.Get(); drag && d.dragging)
    Send<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
  // Remembered for counting double clicks. After a drag took over the press this is null, so the
  // next press counts as 1.
  p.lastPress = p.press;
  p.press = nullptr;
  p.drag = nullptr;
  p.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  Refresh(p);
  d.hitObject = nullptr;
}

// Ends running drags with OnEndDrag but sends no OnPointerUp or click, then forgets each pointer,
// including its double-click memory.
void EventSystem::ResetPointers() {
  for (auto& p : _pointers) {
    if (!p.used) continue;
    if (SceneObject* drag = p.drag.Get(); drag && p.data.dragging) {
      Refresh(p);
      Send<IEndDragHandler>(drag, p.data, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    }
    p = Pointer{};
  }
}

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
  type.Field("pixelDragThreshold", &EventSystem::_dragThreshold)
      .Check([](const EventSystem& e, CheckContext& c) {
        // Zero is allowed: no distance is below it, so a drag begins on the first move.
        if (e._dragThreshold < 0) c.Problem("pixelDragThreshold", "must be at least 0");
      });
}

}  // namespace skyrend
