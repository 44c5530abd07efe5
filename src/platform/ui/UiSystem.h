#pragma once
// The screen-space UI of every loaded scene. Before pointer input is handled (Input stage) and before
// drawing (Render stage) it fits each root canvas to the screen, keeps every element on its anchors and
// lists what to draw: every enabled graphic in draw order (canvases by sort order, each canvas depth-first
// in hierarchy order, later on top) with its screen corners and final colour. A control switched off
// (its own interactable flag) is drawn greyed and dimmed, its labels and pictures with it, so the player
// sees at once which buttons do nothing. Pointer rays hit the topmost
// ray-target graphic that no enclosing canvas group shuts off; the current event system then turns the
// frame's pointer input into UI events.
//
// Reached as the World service UiSystem; make it before the scenes' objects (objects made earlier are
// picked up when it is made) and destroy it before the world. Steady-state frames allocate nothing.
#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/ComponentList.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextSpriteSet.h"

namespace skyrend {

class World;
class SceneObject;
class Canvas;
class EventSystem;
class Graphic;
class RectTransform;
class TextLabel;

struct UiDrawItem {
  const Graphic* graphic = nullptr;
  // Screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> corners{};
  Color color;  // the graphic's colour, times its tint and the alpha of its canvas groups
  int sortOrder = 0;
  bool raycastTarget = false;  // a ray target that no canvas group lets rays pass through
  bool interactable = true;    // no canvas group forbids interaction
};

class UiSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Lays out every canvas and rebuilds the draw list; the frame stages call it.
  void UpdateLayout();
  // As of the last layout.
  const std::vector<UiDrawItem>& DrawList();
  // The object of the topmost ray target under the point, or null. Uses the last layout.
  SceneObject* Raycast(glm::vec2 screenPoint);
  bool IsPointerOverUi(glm::vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

  // Every created canvas, in creation order.
  const std::vector<Canvas*>& Canvases() const { return _canvases.Items(); }
  EventSystem* CurrentEventSystem() const;

  const std::shared_ptr<const TextSpriteSet>& DefaultTextSprites() const { return _textSprites; }
  void SetDefaultTextSprites(std::shared_ptr<const TextSpriteSet> sprites) {
    _textSprites = std::move(sprites);
  }

  // The measure labels that shrink to fit are fitted with; the system fonts are read when first needed.
  const TextMetrics& Metrics();

  // How a control that cannot act shows a colour: mostly grey, darker and a little see-through.
  static Color Disabled(const Color& color);

  static bool QuadContains(const std::array<glm::vec2, 4>& corners, glm::vec2 point);

 private:
  friend class Canvas;
  friend class EventSystem;
  friend class Graphic;

  struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool disabled = false;  // below a control that cannot act: drawn greyed
  };
  void HandleInput();
  void Visit(SceneObject& object, glm::vec2 parentSize, glm::vec2 parentPivot, GroupState state,
             int sortOrder);
  void Fit(TextLabel& label, glm::vec2 size);
  void PushItem(const Graphic& graphic, const RectTransform& rt, glm::vec2 size, const GroupState& state,
                int sortOrder);

  World& _world;
  int _inputHook = 0;
  int _renderHook = 0;
  int _destroyTag = 0;
  bool _stale = false;
  ComponentList<Canvas> _canvases;
  ComponentList<EventSystem> _eventSystems;  // in enable order
  std::vector<Canvas*> _sorted;
  std::vector<UiDrawItem> _items;
  std::shared_ptr<const TextSpriteSet> _textSprites = TextSpriteSet::GameDefault();
  TextMetrics _metrics;
  bool _metricsTried = false;
};

}  // namespace skyrend
