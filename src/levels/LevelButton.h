#pragma once
// One button of the levels map: its level's scene and the saved flag that unlocks it. Only an unlocked
// button takes clicks; a click raises Clicked with the scene.
#include "platform/Event.h"
#include "platform/content/SceneRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;

class LevelButton final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(LevelButton)

  // Unlocks the level for good.
  void Activate();
  Event<const SceneRef&> Clicked;
  const SceneRef& Scene() const { return _scene; }
  bool IsActive() const { return _isActive; }

  // The store key of a level's unlock flag.
  static std::string EnabledKey(const std::string& scenePath);

  static void Describe(TypeBuilder<LevelButton>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnButtonClicked();

  SceneRef _scene;
  bool _isForceActived = false;

  Handle<Button> _button;
  bool _isActive = false;
};

}  // namespace skyrend
