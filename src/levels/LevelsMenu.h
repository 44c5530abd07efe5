#pragma once
// The levels map in the menu scene: loads the level saved as active at start (the first one on a fresh
// install), loads the level of a clicked button in place of the current one, wires itself to the loaded
// level, unlocks the next button when a level is completed and opens when the level asks for it.
#include <string>
#include <vector>

#include "platform/content/SceneRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Level;
class LevelButton;
class RectTransform;
class Scene;
class SceneObject;
class SceneTransition;

class LevelsMenu final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(LevelsMenu)

  void Open();
  // Hides the map and leaves the player in the level.
  void Close();
  bool IsOpen() const;
  Level* CurrentLevel() const { return _currentLevel.Get(); }
  const std::vector<Handle<LevelButton>>& Buttons() const { return _buttons; }
  // Not even the first level could be loaded: there is no game to play (a headless run fails on it).
  bool NothingToPlay() const { return _nothingToPlay; }

  static void Describe(TypeBuilder<LevelsMenu>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnButtonClicked(const SceneRef& scene);
  void OnSceneLoaded(Scene& scene, const std::vector<SceneObject*>& roots);
  void OnLevelCompleted();
  void UnlockNextAfter(const std::string& path);
  const std::string& FirstLevelPath() const;
  bool IsLevelOfTheMap(const std::string& path) const;
  void LoadLevel(const std::string& path, bool unloadCurrent);
  void OnStartLevelFailed(const std::string& path);

  Handle<RectTransform> _mainPanel;
  std::vector<Handle<LevelButton>> _buttons;

  Handle<SceneTransition> _sceneTransition;
  Handle<Level> _currentLevel;
  bool _nothingToPlay = false;
};

}  // namespace skyrend
