#pragma once
// The way from a level to the monster roster and back. Open lays the roster scene over the running level
// and lends it the level's wallet; "Play" on the roster (or Close) unloads it again. The level itself is left
// as it was: its objects, its saved progress and its coins, less what the roster spent.
//
// The level's own camera is switched off while the roster shows, so the roster's camera is the main one,
// and so are the level's canvases: its HUD would otherwise be drawn over the roster's stage.
// A level result reported before Open is shown on the roster's winner panel, once; the level's completion
// reports itself as a win.
#include <vector>

#include "platform/content/SceneRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Button;
class Camera;
class Canvas;
class Level;
class RosterMenu;
class Scene;
class Wallet;

class RosterScreen final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(RosterScreen)

  bool IsOpen() const { return _open; }
  RosterMenu* Menu() const { return _menu.Get(); }

  void Open();
  // Takes effect at the start of the next frame, so a click inside the roster can close it.
  void Close();
  void ReportLevelResult(bool isPlayerWins);

  // The roster screen a level scene carries, or null.
  static RosterScreen* InScene(const Scene& scene);

  static void Describe(TypeBuilder<RosterScreen>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlayRequested();
  void OnLevelCompleted();
  void HideLevelCanvases();

  SceneRef _rosterScene;
  Handle<Wallet> _wallet;
  Handle<Button> _openButton;
  Handle<Level> _level;

  Handle<RosterMenu> _menu;
  Handle<Camera> _levelCamera;
  std::vector<Handle<Canvas>> _hiddenCanvases;
  bool _open = false;
  bool _hasLevelResult = false;
  bool _levelResult = false;
};

}  // namespace skyrend
