#pragma once
// An input source that plays like a patient player. Before each frame it looks at what a player sees (where
// the helicopter, the monsters, the boxes and the zones are, the helicopter's health and hold, the wallet,
// the current task's text, which buttons are shown and lit) and answers with what a player's hands would do:
// it drags the on-screen joystick and taps buttons, as pointer events at the widgets' screen positions fed to
// the InputSystem. It never calls into the game, so a recording of its run replays like anyone's.
//
// What it does, first match wins: taps the levels button once a level's tasks are done, then the next
// level's button on the map; heals when low; sells when the hold is full or the task asks for sales it can
// make; buys what an upgrade or radar task asks for (the cheapest step for a player-level task) once the
// button is lit; picks up boxes lying near; hunts the nearest living monster it can reach (the ones the task
// counts first) and hovers over it until it dies; sells what it carries when nothing is left to do.
//
// With the roster errand on, a finished level's map is a chance to shop: the first time, and afterwards
// whenever the wallet covers the cheapest kind still locked, it taps the map's roster button, closes the
// last level's result, turns the ring to that kind, buys it with the main button, lets it celebrate and
// taps "Play" (with nothing it can buy, it turns to a kind it has and plays), back to the finished level,
// and goes on to the next one. After the last level it keeps hunting and selling until it can pay for the
// next kind still locked.
//
// With the pause errand on, it opens the pause menu with Escape now and then while it plays (every 90 s of
// frames), lets it stand a couple of seconds and taps Resume, as a player stepping away would.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/ComponentSurvey.h"
#include "app/TaskGoal.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Button;
class Helicopter;
class HealZone;
class InputSystem;
class Level;
class LevelButton;
class LevelsMenu;
class MarketZone;
class MenuZone;
class Monster;
class OnScreenJoystick;
class PauseMenu;
class RadarMenu;
class Resource;
class RosterButton;
class RosterMenu;
class SceneObject;
class UpgradeMenu;
class Wallet;
class World;
namespace models {
class MonsterInformation;
}

class Autopilot {
 public:
  explicit Autopilot(World& world, bool visitsRoster = false, bool pauses = false);
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // The input of the frame about to run.
  void Feed(InputSystem& input);
  // One line: where the run got to ("autoplay: level ... task 2 / 3 'Sell 5 barrels' 1 / 5").
  std::string Summary() const;

 private:
  enum class Errand { None, Hunt, Collect, Sell, Upgrade, Radar, Heal, Leave };

  std::string Progress() const;
  void Rescan();
  void ReadTask();
  void Decide(InputSystem& input);
  bool HandleLevelEnd(InputSystem& input);
  bool WantsRoster(const Level& level) const;
  // Some kind is still locked and the wallet covers none of them.
  bool SavingForKind() const;
  // True while the roster is open: the autopilot's hands are on it.
  bool HandleRoster(InputSystem& input);
  // True while the pause errand has the autopilot's hands: pressing Escape, waiting, tapping Resume.
  bool HandlePause(InputSystem& input);
  // The ring slot to buy from (the cheapest locked kind the wallet covers) or, with none, one to play.
  int ChooseRosterSlot(const RosterMenu& roster) const;
  void Shop(InputSystem& input, bool radar);
  void FlyTo(InputSystem& input, glm::vec3 point, float arriveDistance);
  void Steer(InputSystem& input, glm::vec2 direction);
  void ReleaseStick(InputSystem& input);
  // Presses now and lets go on the next frame; false while an earlier tap is still under way.
  bool Tap(InputSystem& input, const Button& button);
  bool TapFinishing(InputSystem& input);
  bool Shown(const Button& button) const;
  Monster* NearestPrey(glm::vec3 from) const;
  Resource* NearestBox(glm::vec3 from) const;
  glm::vec3 HelicopterPosition() const;

  World& _world;
  // What the scans look for, kept while the world makes and frees nothing (see ComponentSurvey).
  ComponentSurvey<Level, Helicopter, Wallet, OnScreenJoystick, MarketZone, HealZone, MenuZone, UpgradeMenu,
                  RadarMenu, Button, Resource, RosterButton, LevelsMenu, PauseMenu, RosterMenu>
      _survey;
  // A scan's lists, kept so that a scan allocates nothing once they have grown.
  std::vector<MenuZone*> _foundZones;
  std::vector<Button*> _foundButtons;
  std::vector<Resource*> _foundBoxes;
  long long _frame = 0;
  long long _lastScan = -1000;

  Handle<Level> _level;
  Handle<Helicopter> _helicopter;
  Handle<Wallet> _wallet;
  Handle<OnScreenJoystick> _joystick;
  Handle<MarketZone> _market;
  Handle<MenuZone> _upgradeZone;
  Handle<MenuZone> _radarZone;
  Handle<HealZone> _healZone;
  Handle<UpgradeMenu> _upgradeMenu;
  Handle<RadarMenu> _radarMenu;
  Handle<Button> _chooseLevelButton;
  std::vector<Handle<Monster>> _monsters;
  // A box as it was when seen: a box put away and dropped again is another one.
  struct SeenBox {
    SeenBox() = default;
    SeenBox(Resource* box);  // NOLINT: taken from pointers like a handle
    Resource* Get() const;
    Handle<Resource> box;
    int drop = 0;
  };
  std::vector<SeenBox> _boxes;
  std::vector<Handle<LevelButton>> _levelButtons;

  Handle<Monster> _preyChased;
  long long _preyChasedSince = 0;
  std::vector<Handle<Monster>> _preyPassedBy;
  SeenBox _boxChased;
  long long _boxChasedSince = 0;
  std::vector<SeenBox> _boxesPassedBy;

  TaskGoal _task;
  Errand _errand = Errand::None;
  bool _healing = false;
  // Coins the wanted upgrade cost when it could not be bought; 0 when not known to be out of reach.
  int _priceOutOfReach = 0;
  // A zone only acts on entering it: to use it again the helicopter flies out and back.
  glm::vec3 _leavePoint{0.0f};
  long long _leaveUntil = 0;
  long long _arrivedAt = -1;
  Errand _arrivedFor = Errand::None;

  bool _stickHeld = false;
  glm::vec2 _stickCentre{0.0f};
  long long _stickPressedFrame = 0;
  bool _tapping = false;
  glm::vec2 _tapAt{0.0f};
  long long _nextTapFrame = 0;

  // Stuck behind something: fly sideways for a while.
  glm::vec3 _progressMark{0.0f};
  long long _progressMarkFrame = 0;
  long long _detourUntil = 0;
  glm::vec2 _detour{0.0f};
  int _detourSide = 1;

  bool _visitsRoster = false;
  bool _pauses = false;
  long long _nextPauseFrame = 0;
  long long _pauseSeenFrame = -1;
  bool _escapeHeld = false;
  Handle<RosterButton> _rosterButton;
  Handle<RosterMenu> _roster;
  // The roster's kinds, learnt on the first visit; kinds outlive the roster scene.
  std::vector<Handle<models::MonsterInformation>> _rosterKinds;
  bool _rosterSeen = false;
  Handle<Level> _rosterVisitedFor;
  int _rosterVisitCoins = -1;
  long long _rosterAwaitedUntil = 0;
  int _rosterSlot = -1;
  Handle<models::MonsterInformation> _rosterBuying;
  long long _rosterBoughtAt = -1;
  long long _rosterPlayAt = -1;
  std::vector<std::string> _kindsBought;

  int _levelsCompleted = 0;
  Handle<Level> _lastCompletedLevel;
  long long _lastCompletedAt = -1;
  bool _allDone = false;
};

}  // namespace skyrend
