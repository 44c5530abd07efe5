/*
 * Builds a ring of monster slots and turns it towards a target angle. The target jumps as soon as
 * the index changes or a drag moves, while the content's real rotation covers a share of the
 * remaining way each frame. Every index change ends in UpdateCurrentAngle, which clamps the index,
 * sets the target, switches the buttons and reports the selection. A drag moves only the target,
 * and the index follows when the drag ends. Initialize leaves the index and the buttons alone, so
 * OnStart or SetIndex has to run after it.
 */
#include "menus/Carousel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "menus/MonsterMenuView.h"
#include "menus/Pivot.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {
namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};

glm::quat Turn(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

// Linear and normalised, the short way round.
glm::quat Lerp(const glm::quat& from, glm::quat to, float t) {
  // A quaternion and its negative are the same rotation, so flipping one end changes the path
  // taken but not the goal.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void Carousel::Initialize(std::span<models::MonsterInformation* const> availableMonsters) {
  _availableMonsters.clear();
  _monsters.clear();
  for (models::MonsterInformation* information : availableMonsters)
    _availableMonsters.emplace_back(information);

  SceneObject& content = *_content;
  glm::vec3 centre = content.LocalPosition();
  // Slots sit one radius along -z from the centre, so this keeps the front slot at z = -5 for any
  // radius when the content is not scaled: a radius of 10 puts the centre at 5 and the front slot
  // at 5 - 10.
  centre.z = _carouselRadius - 5.0f;
  content.SetLocalPosition(centre);

  World& world = GetWorld();
  // Whatever stood under the content goes first, so a second call does not lay one ring over
  // another.
  for (SceneObject* child : content.Children()) world.Destroy(child);

  for (size_t i = 0; i < _availableMonsters.size(); ++i) {
    models::MonsterInformation& information = *_availableMonsters[i];
    SceneObject& slot = world.Instantiate(_pivotTemplate.Ref(), &content);
    Pivot* pivot = slot.GetComponent<Pivot>();
    if (!pivot) throw MissingReferenceError("the slot template has no Pivot");
    SceneObject& offset = *pivot->GetAttachTransform();
    SceneObject& monsterObject =
        world.Instantiate(information.MonsterTemplate().Ref(), offset.Position(), offset.Rotation(), &offset);
    // The kind is set before the view is added, because the view's OnStart asks for it to decide
    // whether to darken the monster.
    if (Monster* monster = monsterObject.GetComponent<Monster>()) monster->Initialize(&information);
    _monsters.push_back(monsterObject.AddComponent<MonsterMenuView>());
    // Slots turn against the direction the content turns, so slot i comes to the front at index i:
    // at 25 degrees, slot 2 stands at -50 and the content's +50 cancels it.
    slot.SetLocalRotation(Turn(_angle * static_cast<float>(i), -Up));
    pivot->SetOffset(glm::vec3(0.0f, 0.0f, -1.0f) * _carouselRadius);
  }
}

// Any index is accepted and clamped to the ring: with four slots, 9 selects slot 3. Listeners are
// told even when the selection stays the same.
void Carousel::SetIndex(int index) {
  _currentIndex = index;
  UpdateCurrentAngle();
}

void Carousel::Previous() {
  --_currentIndex;
  UpdateCurrentAngle();
}

void Carousel::Next() {
  ++_currentIndex;
  UpdateCurrentAngle();
}

void Carousel::OnBeginDrag(PointerEventData& data) {
  _startMousePosition = data.position;
}

void Carousel::OnDrag(PointerEventData& data) {
  const float width = _rectTransform->Size().x;
  // A carousel with no width (collapsed by its layout) cannot measure a drag; turning it by an infinite
  // angle would leave no valid slot to settle on.
  if (!(width > 0.0f)) return;
  // The drag in slots, positive to the left, with the latest movement added as a lead. At width
  // 1000 and sensitivity 2, a pull from x 600 to 500 whose last step was -10 gives (100 + 20) /
  // 1000 * 2 = 0.24 of a slot.
  const float p = ((_startMousePosition.x - data.position.x) - data.delta.x * _sensitivityMultiplier) /
                  width * _sensitivityMultiplier;
  // Measured from the index the drag began at, which stays put until OnEndDrag. The target may
  // pass either end of the ring meanwhile; the clamp comes on release.
  _currentAngle = _angle * (p + static_cast<float>(_currentIndex));
  _lastPercentage = p;
}

// One drag can cross several slots: from index 1, a drag of 1.6 slots ends at 2.6 and rounds to 3,
// which UpdateCurrentAngle then clamps to the ring.
void Carousel::OnEndDrag(PointerEventData&) {
  // A drag of less than half a slot snaps back; halfway values settle on the even slot.
  if (std::abs(_lastPercentage) >= 0.5f)
    _currentIndex = static_cast<int>(std::nearbyint(_currentAngle / _angle));
  UpdateCurrentAngle();
  _lastPercentage = 0.0f;
}

void Carousel::OnCreate() {
  _rectTransform = RectTransform::Of(Owner());
}

void Carousel::OnEnable() {
  if (Button* b = _previousButton.Get()) b->Clicked.Subscribe(this, &Carousel::Previous);
  if (Button* b = _nextButton.Get()) b->Clicked.Subscribe(this, &Carousel::Next);
}

void Carousel::OnDisable() {
  if (Button* b = _previousButton.Get()) b->Clicked.Unsubscribe(this, &Carousel::Previous);
  if (Button* b = _nextButton.Get()) b->Clicked.Unsubscribe(this, &Carousel::Next);
}

void Carousel::OnStart() {
  UpdateCurrentAngle();
}

void Carousel::OnFrame(float dt) {
  SceneObject& content = *_content;
  // At speed 5 a frame of 0.02 s covers a tenth of the remaining way. The clamp makes a frame
  // longer than 0.2 s land on the target instead of swinging past it.
  const float t = std::clamp(_speedMultiplier * dt, 0.0f, 1.0f);
  content.SetLocalRotation(Lerp(content.LocalRotation(), Turn(_currentAngle, Up), t));
  // Runs after the rotation is set, so slots are judged by where they stand in this frame.
  ShowNeighboursOnly();
}

void Carousel::ShowNeighboursOnly() {
  // Seen from outside, a ring folds back on itself: past the selection's neighbours the slots come out
  // between them and behind them, and one monster stands in another. Half a step past the neighbours is
  // where a slot turning away goes out of show.
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  const glm::vec3 centre = _content->Position();
  glm::vec2 front(camera->Owner().Position().x - centre.x, camera->Owner().Position().z - centre.z);
  // A camera exactly above or below the centre defines no front, so the views keep their last
  // state.
  if (glm::length(front) <= 0.0f) return;
  front = glm::normalize(front);
  // At 25 degrees the limit is 37.5: neighbours at 25 stay on show, the next slots at 50 do not.
  // The cap at 180 is needed because the cosine rises again beyond it, which would hide slots on a
  // ring with very wide steps.
  const float limit = std::cos(glm::radians(std::min(1.5f * std::abs(_angle), 180.0f)));
  for (const Handle<MonsterMenuView>& handle : _monsters) {
    MonsterMenuView* view = handle.Get();
    if (!view) continue;
    const glm::vec3 at = view->Owner().Position();
    glm::vec2 way(at.x - centre.x, at.z - centre.z);
    const float length = glm::length(way);
    // A monster right at the centre has no direction to compare; it stays on show, and the
    // division by zero is never reached.
    view->SetOnShow(length <= 0.0f || glm::dot(way / length, front) >= limit);
  }
}

// The single place that brings index, target angle and buttons into line. With one monster both
// buttons hide, since the index is first and last at once.
void Carousel::UpdateCurrentAngle() {
  const int count = static_cast<int>(_monsters.size());
  // An empty roster has no selection to show; the buttons hide and nothing is reported.
  _currentIndex = count > 0 ? std::clamp(_currentIndex, 0, count - 1) : 0;
  _currentAngle = _angle * static_cast<float>(_currentIndex);
  if (Button* b = _previousButton.Get()) b->Owner().SetActive(count > 0 && _currentIndex != 0);
  if (Button* b = _nextButton.Get()) b->Owner().SetActive(count > 0 && _currentIndex + 1 != count);
  if (count > 0 && SelectionChanged.HasSubscribers()) SelectionChanged.Raise(CurrentMonster());
}

void Carousel::Describe(TypeBuilder<Carousel>& type) {
  type.Field("_pivotTemplate", &Carousel::_pivotTemplate)
      .Field("_content", &Carousel::_content)
      .Field("_previousButton", &Carousel::_previousButton)
      .Field("_nextButton", &Carousel::_nextButton)
      .Field("_speedMultiplier", &Carousel::_speedMultiplier)
      .Field("_sensitivityMultiplier", &Carousel::_sensitivityMultiplier)
      .Field("_angle", &Carousel::_angle)
      .Field("_carouselRadius", &Carousel::_carouselRadius)
      .Check([](const Carousel& c, CheckContext& ctx) {
        if (!ctx.Authored("_pivotTemplate")) ctx.Problem("_pivotTemplate", "must be set");
        if (!ctx.Authored("_content")) ctx.Problem("_content", "must be set");
        // OnEndDrag divides by this angle to find the slot, and at 0 all slots would stand in the
        // same place.
        if (c._angle == 0.0f) ctx.Problem("_angle", "must not be 0");
      });
}

}  // namespace skyrend
