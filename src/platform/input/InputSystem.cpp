/*
 * Collects raw input between frames and turns it into a state that stays fixed while a frame runs.
 * The feeding methods note each event in the recording, if one is set, and append it to _pending.
 * Once per frame number, Update clears the one-frame flags and lets Apply play the queue in order
 * into the held keys, pointer slots, stick and event list that the queries read. ApplicationPause
 * goes round the queue and reaches the world immediately.
 */
#include "platform/input/InputSystem.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/input/InputScript.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}
// Apply indexes the key arrays without a check, so KeyDown and KeyUp must filter with this before
// queueing. It refuses None, Count and anything beyond.
bool Valid(KeyCode key) {
  return key != KeyCode::None && Index(key) < static_cast<size_t>(KeyCode::Count);
}
}  // namespace

InputSystem::InputSystem(World& world) : _world(world) {
  _pending.reserve(64);
  _frameEvents.reserve(64);
  // The hook captures this, so the object must stay at its address and the destructor must remove
  // the hook. The world must outlive this object for the same reason.
  _hook = _world.AddStageHook(FrameStage::Input, [this](float) { Update(_world.Time().frameCount); });
}

InputSystem::~InputSystem() {
  _world.RemoveStageHook(FrameStage::Input, _hook);
}

void InputSystem::Queue(Pending p) {
  _pending.push_back(p);
}

void InputSystem::Record(InputScript::Entry::Kind kind, KeyCode key, int pointerId, glm::vec2 value) {
  if (!_recording) return;
  InputScript::Entry e;
  // Fed between frames, it is input of the frame about to run.
  e.frame = _world.Time().frameCount + 1;
  e.kind = kind;
  e.key = key;
  e.pointerId = pointerId;
  e.value = value;
  _recording->Add(e);
}

void InputSystem::KeyDown(KeyCode key) {
  if (!Valid(key)) return;
  Record(InputScript::Entry::Kind::KeyDown, key, 0, {});
  Queue({Pending::Kind::KeyDown, key, {}});
}

void InputSystem::KeyUp(KeyCode key) {
  if (!Valid(key)) return;
  Record(InputScript::Entry::Kind::KeyUp, key, 0, {});
  Queue({Pending::Kind::KeyUp, key, {}});
}

void InputSystem::PointerDown(int pointerId, glm::vec2 position) {
  Record(InputScript::Entry::Kind::PointerDown, KeyCode::None, pointerId, position);
  Queue({Pending::Kind::Pointer, KeyCode::None, {PointerSample::Kind::Down, pointerId, position}});
}

void InputSystem::PointerMove(int pointerId, glm::vec2 position) {
  Record(InputScript::Entry::Kind::PointerMove, KeyCode::None, pointerId, position);
  Queue({Pending::Kind::Pointer, KeyCode::None, {PointerSample::Kind::Move, pointerId, position}});
}

void InputSystem::PointerUp(int pointerId, glm::vec2 position) {
  Record(InputScript::Entry::Kind::PointerUp, KeyCode::None, pointerId, position);
  Queue({Pending::Kind::Pointer, KeyCode::None, {PointerSample::Kind::Up, pointerId, position}});
}

void InputSystem::SetGamepadLeftStick(glm::vec2 value) {
  // Must come before the length test: a NaN length is not greater than 1, so the value would pass
  // unclamped.
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = glm::vec2(0.0f);
  float length = glm::length(value);
  // A value of (3, 4) has length 5 and becomes (0.6, 0.8); shorter values keep their size. The
  // recording gets the clamped value, the same one that is queued.
  Record(InputScript::Entry::Kind::Stick, KeyCode::None, 0, length > 1.0f ? value / length : value);
  // The stick value travels in the sample's position; Apply ignores the Move kind and the id 0 for
  // stick events.
  Queue({Pending::Kind::Stick,
         KeyCode::None,
         {PointerSample::Kind::Move, 0, length > 1.0f ? value / length : value}});
}

void InputSystem::ReleaseAll() {
  Record(InputScript::Entry::Kind::ReleaseAll, KeyCode::None, 0, {});
  Queue({Pending::Kind::ReleaseAll, KeyCode::None, {}});
}

void InputSystem::ApplicationPause(bool paused) {
  using Kind = InputScript::Entry::Kind;
  Record(paused ? Kind::Pause : Kind::Resume, KeyCode::None, 0, {});
  _world.RaiseApplicationPause(paused);
}

void InputSystem::Update(long long frameNumber) {
  // A second run in the same frame would clear the pressed and released flags before the game had
  // read them. Events fed after the first run wait in _pending for the next frame number.
  if (frameNumber == _appliedFrame) return;
  _appliedFrame = frameNumber;
  _downThisFrame.fill(false);
  _upThisFrame.fill(false);
  for (auto& p : _pointers) {
    p.downThisFrame = false;
    p.upThisFrame = false;
  }
  _frameEvents.clear();
  for (const Pending& p : _pending) Apply(p);
  _pending.clear();
}

void InputSystem::Apply(const Pending& p) {
  switch (p.kind) {
    case Pending::Kind::KeyDown:
      // Key repeat sends further downs while held; only the first one is a press.
      if (!_held[Index(p.key)]) _downThisFrame[Index(p.key)] = true;
      _held[Index(p.key)] = true;
      break;
    case Pending::Kind::KeyUp:
      // A key up without a held key sets no flag. A tap queued as down then up leaves both
      // one-frame flags set and the key not held, so GetKeyDown and GetKeyUp are true while GetKey
      // is false.
      if (_held[Index(p.key)]) _upThisFrame[Index(p.key)] = true;
      _held[Index(p.key)] = false;
      break;
    case Pending::Kind::ReleaseAll:
      for (size_t i = 0; i < KeyCount; ++i)
        if (_held[i]) {
          _held[i] = false;
          _upThisFrame[i] = true;
        }
      for (auto& ptr : _pointers)
        if (ptr.used && ptr.down) {
          ptr.down = false;
          ptr.upThisFrame = true;
          // The lift is also listed as an Up at the last known position, so readers of the frame's
          // events see the press end just as the queries do.
          _frameEvents.push_back({PointerSample::Kind::Up, ptr.id, ptr.position});
        }
      _stick = glm::vec2(0.0f);
      break;
    case Pending::Kind::Stick:
      _stick = p.pointer.position;
      break;
    case Pending::Kind::Pointer: {
      const PointerSample& s = p.pointer;
      // A NaN or infinite coordinate drops the whole event before it can take a slot or overwrite
      // a good position.
      if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y)) break;
      Pointer* ptr = FindOrAddPointer(s.pointerId);
      if (!ptr) break;
      // Stored ahead of the checks below, so even a repeated down, which adds no event, still
      // updates the position.
      ptr->position = s.position;
      if (s.kind == PointerSample::Kind::Down) {
        if (ptr->down) break;  // a second down without an up carries no news
        ptr->down = true;
        ptr->downThisFrame = true;
      } else if (s.kind == PointerSample::Kind::Up) {
        if (!ptr->down) break;
        ptr->down = false;
        ptr->upThisFrame = true;
      }
      // Moves get here whether or not the pointer is pressed, so hovering is reported too.
      _frameEvents.push_back(s);
      break;
    }
  }
}

InputSystem::Pointer* InputSystem::FindPointer(int id) {
  for (auto& p : _pointers)
    if (p.used && p.id == id) return &p;
  return nullptr;
}

const InputSystem::Pointer* InputSystem::FindPointer(int id) const {
  for (auto& p : _pointers)
    if (p.used && p.id == id) return &p;
  return nullptr;
}

// Looks for the id's own slot first, then an unused one, then one to recycle. The returned pointer
// aims into the fixed array _pointers.
InputSystem::Pointer* InputSystem::FindOrAddPointer(int id) {
  if (Pointer* p = FindPointer(id)) return p;
  Pointer* freeSlot = nullptr;
  for (auto& p : _pointers)
    if (!p.used) {
      freeSlot = &p;
      break;
    }
  // Lifted touches that are not needed any more make room for new fingers.
  if (!freeSlot)
    for (auto& p : _pointers)
      if (!p.down && !p.upThisFrame && p.id != 0) {
        // A slot released this frame is passed over so that GetPointerUp still answers for it, and
        // pointer 0 keeps its slot for good once it has one. A recycled id is forgotten, and its
        // position reads as (0, 0) again.
        freeSlot = &p;
        break;
      }
  // No slot can be spared, as when ten fingers are down and an eleventh lands; Apply then drops
  // the event.
  if (!freeSlot) return nullptr;
  *freeSlot = Pointer{};
  freeSlot->id = id;
  freeSlot->used = true;
  return freeSlot;
}

bool InputSystem::GetKey(KeyCode key) const {
  return Valid(key) && _held[Index(key)];
}
bool InputSystem::GetKeyDown(KeyCode key) const {
  return Valid(key) && _downThisFrame[Index(key)];
}
bool InputSystem::GetKeyUp(KeyCode key) const {
  return Valid(key) && _upThisFrame[Index(key)];
}

bool InputSystem::IsPointerDown(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->down;
}

bool InputSystem::GetPointerDown(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->downThisFrame;
}

bool InputSystem::GetPointerUp(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->upThisFrame;
}

// Still answers after the pointer is lifted, for as long as its slot has not been recycled.
glm::vec2 InputSystem::PointerPosition(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p ? p->position : glm::vec2(0.0f);
}

int InputSystem::PressedPointerCount() const {
  int n = 0;
  // Each term is a bool that adds 0 or 1.
  for (auto& p : _pointers) n += p.used && p.down;
  return n;
}

}  // namespace skyrend
