#pragma once
// The roster ring: one slot per monster kind around a centre, turned by dragging or by the previous and next
// buttons. The monster in front is the selection; the ring eases towards it. Only the selection and its
// neighbours are on show, so no monster stands in another where the ring folds away from the camera.
//
// Initialize builds the ring and must get at least one monster before the carousel's first frame.
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "platform/Event.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Button;
class MonsterMenuView;
class RectTransform;
class SceneObject;
namespace models {
class MonsterInformation;
}

class Carousel final : public Behaviour,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  SKYREND_COMPONENT_NAME(Carousel)

  Event<MonsterMenuView&> SelectionChanged;

  const std::vector<Handle<MonsterMenuView>>& Monsters() const { return _monsters; }
  MonsterMenuView& CurrentMonster() const { return *_monsters.at(static_cast<size_t>(_currentIndex)); }
  int Index() const { return _currentIndex; }
  // The angle the ring is turning to, in degrees.
  float TargetAngle() const { return _currentAngle; }

  Button* PreviousButton() const { return _previousButton.Get(); }
  Button* NextButton() const { return _nextButton.Get(); }

  void Initialize(std::span<models::MonsterInformation* const> availableMonsters);
  void SetIndex(int index);
  void Previous();
  void Next();

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  static void Describe(TypeBuilder<Carousel>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  void UpdateCurrentAngle();
  void ShowNeighboursOnly();

  TemplateRef _pivotTemplate;
  Handle<SceneObject> _content;
  Handle<Button> _previousButton;
  Handle<Button> _nextButton;
  float _speedMultiplier = 5.0f;
  float _sensitivityMultiplier = 2.0f;
  float _angle = 25.0f;
  float _carouselRadius = 10.0f;

  std::vector<Handle<MonsterMenuView>> _monsters;
  std::vector<Handle<models::MonsterInformation>> _availableMonsters;
  Handle<RectTransform> _rectTransform;
  glm::vec2 _startMousePosition{0.0f};
  int _currentIndex = 0;
  float _currentAngle = 0.0f;
  float _lastPercentage = 0.0f;
};

}  // namespace skyrend
