/*
 * Lays out the canvases, builds the flat list of quads to draw, and finds the object under a
 * point. UpdateLayout clears that list and walks the active root canvases with Visit, which hands
 * size and group state down and adds items in drawing order. It runs in the input stage, before
 * pointer events are processed, and again in the render stage, to take in what changed in between.
 * Items hold plain pointers to graphics, so a destroyed graphic marks the list stale, and DrawList
 * and Raycast then rebuild it first.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

namespace {
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}
}  // namespace

UiSystem::UiSystem(World& world) : _world(world) {
  _sorted.reserve(16);
  _items.reserve(1024);
  // Collects the canvases and event systems that were there before this system. A canvas need not
  // be active to be kept, since each layout checks that again.
  for (auto* c : _world.FindObjectsOfType<Canvas>(true))
    if (c->IsCreated()) _canvases.Add(c);
  for (auto* e : _world.FindObjectsOfType<EventSystem>())
    if (e->IsActiveAndEnabled()) _eventSystems.Add(e);
  _inputHook = _world.AddStageHook(FrameStage::Input, [this](float) { HandleInput(); });
  _renderHook = _world.AddStageHook(FrameStage::Render, [this](float) { UpdateLayout(); });
  // A graphic torn down at once (a scene unloaded mid-frame) must not stay in the draw list.
  _world.ObjectDestroying.Subscribe(
      this,
      [this](Object& o) {
        if (dynamic_cast<Graphic*>(&o)) _stale = true;
      },
      _destroyTag);
}

UiSystem::~UiSystem() {
  _world.ObjectDestroying.Unsubscribe(this, _destroyTag);
  _world.RemoveStageHook(FrameStage::Input, _inputHook);
  _world.RemoveStageHook(FrameStage::Render, _renderHook);
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (EventSystem* e : _eventSystems.Items())
    if (e->IsActiveAndEnabled()) return e;
  return nullptr;
}

void UiSystem::HandleInput() {
  auto* input = _world.FindSystem<InputSystem>();
  if (input) input->Update(_world.Time().frameCount);
  UpdateLayout();
  EventSystem* current = CurrentEventSystem();
  if (input && current) current->Process(input->PointerEventsThisFrame(), *this, _world.Time().unscaledTime);
}

void UiSystem::UpdateLayout() {
  _stale = false;
  _items.clear();
  _sorted.clear();
  // A canvas that is not a root is left to the walk of the tree it sits in, under the root's sort
  // order.
  for (Canvas* c : _canvases.Items())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) _sorted.push_back(c);
  // Insertion sort: stable (equal orders keep creation order) and no temporary buffer.
  for (size_t i = 1; i < _sorted.size(); ++i)
    for (size_t j = i; j > 0 && _sorted[j - 1]->SortOrder() > _sorted[j]->SortOrder(); --j)
      std::swap(_sorted[j - 1], _sorted[j]);
  auto* screen = _world.FindSystem<Screen>();
  const glm::vec2 screenSize =
      screen ? screen->Size() : glm::vec2(Screen::DefaultWidth, Screen::DefaultHeight);
  for (Canvas* c : _sorted) {
    c->ApplyScreen(screenSize);
    Visit(c->Owner(), glm::vec2(0.0f), glm::vec2(0.5f), GroupState{}, c->SortOrder());
  }
}

// The state comes by value: what a group or control changes reaches its descendants but not its
// siblings.
void UiSystem::Visit(SceneObject& object, glm::vec2 parentSize, glm::vec2 parentPivot, GroupState state,
                     int sortOrder) {
  if (!object.ActiveSelf()) return;
  RectTransform* rt = RectTransform::Of(object);
  if (!rt) return;  // plain objects under a canvas are not UI, nor is anything below them
  const glm::vec2 size = rt->Reanchor(parentSize, parentPivot);
  if (CanvasGroup* group = rt->GetCanvasGroup(); group && group->IsActiveAndEnabled()) {
    if (group->IgnoreParentGroups()) state = GroupState{};
    state.alpha *= group->Alpha();
    state.interactable = state.interactable && group->Interactable();
    state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
  }
  if (Selectable* s = rt->GetSelectable(); s && s->IsActiveAndEnabled()) {
    s->ApplyTint(state.interactable);
    // Only the control's own flag: a canvas group that holds input back while its panel fades in or out
    // says nothing about what the controls on it can do.
    if (!s->Interactable()) state.disabled = true;
  }
  // Tinting comes before this because PushItem reads the tint. The graphic goes in before the
  // children so that they are drawn over it.
  if (Graphic* g = rt->GetGraphic(); g && g->IsActiveAndEnabled()) {
    if (g->GetKind() == Graphic::Kind::Text) Fit(static_cast<TextLabel&>(*g), size);
    PushItem(*g, *rt, size, state, sortOrder);
  }
  for (SceneObject* child : object.Children()) Visit(*child, size, rt->Pivot(), state, sortOrder);
}

void UiSystem::Fit(TextLabel& label, glm::vec2 size) {
  if (!label._shrinkToFit) return;
  // Layout runs in two stages of a frame and measuring walks the text, so an unchanged label in an
  // unchanged box keeps its scale.
  if (!label._fitStale && label._fittedWidth == size.x && label._fittedHeight == size.y) return;
  label._fitStale = false;
  label._fittedWidth = size.x;
  label._fittedHeight = size.y;
  const TextMetrics& metrics = Metrics();
  float scale = 1.0f;
  const std::vector<TextRun>& runs = label.Runs();
  if (!label.WordWrap()) {
    const float width = metrics.Width(runs);
    if (width > size.x && width > 0) scale = std::max(0.0f, size.x) / width;
  }
  const float height =
      metrics.LineHeight(label.FontSize()) * static_cast<float>(TextMetrics::LineCount(runs));
  // The tighter limit wins: with wrapping off, width 400 in a box of 300 gives 0.75, height 100 in
  // 50 gives 0.5, and the scale is 0.5.
  if (height > size.y && height > 0) scale = std::min(scale, std::max(0.0f, size.y) / height);
  label._fitScale = scale;
}

const TextMetrics& UiSystem::Metrics() {
  // Tried once: after a failure the estimates serve from then on, with no new search for fonts at
  // the next fit.
  if (!_metricsTried) {
    _metricsTried = true;
    _metrics.LoadSystemFonts();
  }
  return _metrics;
}

void UiSystem::PushItem(const Graphic& graphic, const RectTransform& rt, glm::vec2 size,
                        const GroupState& state, int sortOrder) {
  UiDrawItem& item = _items.emplace_back();
  item.graphic = &graphic;
  // The pivot is the local origin: pivot (0.5, 0) and size (200, 50) span -100 to 100 and 0 to 50.
  const glm::vec2 min = -rt.Pivot() * size;
  const glm::vec2 max = min + size;
  const glm::mat4& m = rt.Owner().LocalToWorld();
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  // The corners go round the outline; QuadContains needs neighbours in the array to share an edge.
  item.corners = {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
  Color c = graphic.GetColor() * graphic.Tint();
  if (state.disabled) c = Disabled(c);
  c.a *= state.alpha;
  item.color = c;
  item.sortOrder = sortOrder;
  item.raycastTarget = graphic.RaycastTarget() && state.blocksRaycasts;
  item.interactable = state.interactable;
}

const std::vector<UiDrawItem>& UiSystem::DrawList() {
  if (_stale) UpdateLayout();
  return _items;
}

SceneObject* UiSystem::Raycast(glm::vec2 screenPoint) {
  if (_stale) UpdateLayout();
  // Backwards, because the last item drawn lies on top. Items that take no raycasts let the point
  // through to those below.
  for (size_t i = _items.size(); i-- > 0;) {
    const UiDrawItem& item = _items[i];
    if (item.raycastTarget && QuadContains(item.corners, screenPoint)) return &item.graphic->Owner();
  }
  return nullptr;
}

Color UiSystem::Disabled(const Color& c) {
  // Pulls the colour four fifths of the way to its grey, then darkens it: pure red has grey 0.3
  // and becomes about (0.32, 0.17, 0.17).
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  auto dim = [&](float v) { return (v + (grey - v) * 0.8f) * 0.72f; };
  return Color(dim(c.r), dim(c.g), dim(c.b), c.a * 0.8f);
}

bool UiSystem::QuadContains(const std::array<glm::vec2, 4>& c, glm::vec2 p) {
  // Inside a convex quad: on the same side of all four edges, whichever way it winds (a mirrored scale
  // flips it). Edges count as inside; an empty quad contains nothing.
  if (Cross(c[2] - c[0], c[3] - c[1]) == 0.0f) return false;
  // For the square from (0, 0) to (1, 1), listed as PushItem does, the centre gives -0.5 four
  // times and is inside; (2, 0.5) gives -2, -0.5, 1, -0.5, and the mixed signs put it outside.
  const float s0 = Cross(c[1] - c[0], p - c[0]);
  const float s1 = Cross(c[2] - c[1], p - c[1]);
  const float s2 = Cross(c[3] - c[2], p - c[2]);
  const float s3 = Cross(c[0] - c[3], p - c[3]);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0 && s3 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0 && s3 <= 0);
}

}  // namespace skyrend
