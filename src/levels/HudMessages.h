#pragma once
// What the game tells the player over the level being played, from the persistent menu scene so that every
// level has it: "Shot down" with the seconds until the helicopter is back, the celebrated moment the level's
// last task completes (a banner and a fanfare, and the Levels button pulsing until it is pressed), and in a
// fresh game's first minute a hint at what to do next until the player has done it once: steer, stop over a
// monster to fire, fly over boxes, sell them at the market. What the player has done is kept, so a hint
// never comes back.
#include <string>

#include "core/CauseType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Canvas;
class Helicopter;
class HudLayout;
class Level;
class LevelsMenu;
class Monster;
class SceneObject;
class TextLabel;

class HudMessages final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(HudMessages)
  enum Hint { Steer = 1, Fire = 2, Collect = 4, Sell = 8, AllHints = 15 };

  // The hints the player no longer needs, as the bits above.
  int HintsDone() const { return _hintsDone; }
  // The hint on screen now, or "" when none shows.
  const std::string& ShownHint() const;

  static void Describe(TypeBuilder<HudMessages>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnDisable() override;

 private:
  void Follow(Level* level);
  void OnPlayerDied();
  void OnLevelCompleted();
  void OnEnemyDied(Monster& monster);
  void OnCargoChanged(int change, CauseType cause);
  void Done(int hint);
  void ShowHint(float dt);
  void ShowShotDown(float dt);
  void Pulse(float dt);
  void PlaceBanner(SceneObject& banner);

  Handle<LevelsMenu> _levelsMenu;
  Handle<SceneObject> _shotDown;
  Handle<TextLabel> _shotDownCountdown;
  Handle<SceneObject> _banner;
  Handle<SceneObject> _hint;
  Handle<TextLabel> _hintText;
  float _bannerSeconds = 3.5f;
  float _hintSeconds = 60.0f;
  // The hint's bottom above the screen's, in canvas units, on wide and on tall screens.
  float _hintHeightWide = 170.0f;
  float _hintHeightTall = 300.0f;

  Handle<Level> _level;
  Handle<Helicopter> _player;
  Handle<HudLayout> _layout;  // the level's, to keep hints off its open menus
  Handle<Canvas> _canvas;     // the messages' own
  int _hintsDone = 0;
  float _hintTime = 0.0f;
  float _reviveLeft = 0.0f;
  float _bannerLeft = 0.0f;
  float _pulseTime = 0.0f;
  float _bannerHome = 0.0f;  // where it was authored, for when no menu is open
  bool _bannerHomeKept = false;
  int _shownHint = 0;
  int _shownSeconds = -1;
};

}  // namespace skyrend
