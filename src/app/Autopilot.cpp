#include "app/Autopilot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <limits>

#include "helicopter/HealZone.h"
#include "helicopter/Helicopter.h"
#include "helicopter/MarketZone.h"
#include "helicopter/MenuZone.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/Resource.h"
#include "helicopter/UpgradeMenu.h"
#include "helicopter/Wallet.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "menus/Carousel.h"
#include "menus/MainButton.h"
#include "menus/MonsterMenuView.h"
#include "menus/PauseMenu.h"
#include "menus/RosterButton.h"
#include "menus/RosterMenu.h"
#include "menus/WinnerPanel.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "monsters/MonsterMovement.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

namespace {
// Touch ids of the two hands: one on the stick, one tapping buttons.
constexpr int StickFinger = 1;
constexpr int TapFinger = 2;
// Things spawn and die: the look around is refreshed this often (frames).
constexpr long long ScanInterval = 30;
constexpr long long TapPause = 20;
// The pause errand: how often the menu is opened, and how long it stays before Resume is tapped.
constexpr long long PauseEvery = 5400;
constexpr long long PauseHold = 120;
// Over a monster closer than this the helicopter holds still and lets its missiles work.
constexpr float HoverDistance = 1.2f;
constexpr float BoxReach = 30.0f;
constexpr long long BoxPatience = 240;
constexpr long long PreyPatience = 1800;
constexpr float HealBelow = 0.35f;
constexpr float HealedAt = 0.95f;
constexpr float ZoneArrive = 1.5f;
constexpr long long ZoneWait = 45;
constexpr long long StuckFrames = 120;
constexpr float StuckDistance = 1.0f;
constexpr long long DetourFrames = 60;
// A roster that has not shown itself this long after the tap did not open.
constexpr long long RosterOpenWait = 120;
// A bought kind that does not finish celebrating in this time is played anyway.
constexpr long long CelebrationPatience = 600;
// "Play" unloads the roster a frame later; it is tapped again only if the roster is still there after this.
constexpr long long RosterLeaveWait = 120;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

glm::vec2 Centre(const SceneObject& widget) {
  RectTransform* rect = RectTransform::Of(widget);
  if (!rect) return glm::vec2(0.0f);
  const auto corners = rect->ScreenCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

bool IsWithin(const SceneObject& object, const SceneObject* hit) {
  for (; hit; hit = hit->Parent())
    if (hit == &object) return true;
  return false;
}

// "12 <sprite=0>" reads 12; "Max" and the like read -1.
int LeadingNumber(const std::string& text) {
  int value = -1;
  if (std::sscanf(text.c_str(), "%d", &value) != 1) return -1;
  return value;
}

template <class Ref, class T>
void Keep(std::vector<Ref>& out, const std::vector<T*>& found) {
  out.clear();
  for (T* t : found) out.emplace_back(t);
}

// The place of the cheapest locked kind whose price the coins cover (the first of equals), or -1.
// `kindOf` reads the kind of an entry, which may be none.
template <class Entries, class KindOf>
int CheapestAffordable(const Entries& entries, KindOf kindOf, int coins) {
  int best = -1;
  int bestPrice = 0;
  int i = 0;
  for (const auto& entry : entries) {
    const models::MonsterInformation* kind = kindOf(entry);
    if (kind && !kind->IsUnlocked() && kind->Price() <= coins && (best < 0 || kind->Price() < bestPrice)) {
      best = i;
      bestPrice = kind->Price();
    }
    ++i;
  }
  return best;
}

const models::MonsterInformation* KindOfHandle(const Handle<models::MonsterInformation>& kind) {
  return kind.Get();
}

const models::MonsterInformation* KindOfView(const Handle<MonsterMenuView>& view) {
  return view ? view->Information() : nullptr;
}
}  // namespace

Autopilot::Autopilot(World& world, bool visitsRoster, bool pauses)
    : _world(world),
      _survey(world),
      _visitsRoster(visitsRoster),
      _pauses(pauses),
      _nextPauseFrame(PauseEvery) {}

bool Autopilot::HandlePause(InputSystem& input) {
  if (_escapeHeld) {
    input.KeyUp(KeyCode::Escape);
    _escapeHeld = false;
    return true;
  }
  PauseMenu* menu = _survey.FindFirst<PauseMenu>();
  if (!menu) return false;
  if (menu->IsOpen()) {
    if (_pauseSeenFrame < 0) _pauseSeenFrame = _frame;
    // The menu took every finger when it opened; the stick is pressed again afterwards.
    _stickHeld = false;
    if (_frame - _pauseSeenFrame >= PauseHold)
      if (const Button* resume = menu->ResumeButton(); resume && Shown(*resume)) Tap(input, *resume);
    return true;
  }
  _pauseSeenFrame = -1;
  if (_frame < _nextPauseFrame || _tapping) return false;
  _nextPauseFrame = _frame + PauseEvery;
  ReleaseStick(input);
  input.KeyDown(KeyCode::Escape);
  _escapeHeld = true;
  return true;
}

glm::vec3 Autopilot::HelicopterPosition() const {
  Helicopter* h = _helicopter.Get();
  return h ? h->Owner().Position() : glm::vec3(0.0f);
}

Autopilot::SeenBox::SeenBox(Resource* r) : box(r), drop(r ? r->Drop() : 0) {}

Resource* Autopilot::SeenBox::Get() const {
  Resource* r = box.Get();
  return r && r->Drop() == drop ? r : nullptr;
}

void Autopilot::Rescan() {
  _lastScan = _frame;
  _level = _survey.FindFirst<Level>();
  _helicopter = _survey.FindFirst<Helicopter>();
  _wallet = _survey.FindFirst<Wallet>();
  _joystick = _survey.FindFirst<OnScreenJoystick>();
  _market = _survey.FindFirst<MarketZone>();
  _healZone = _survey.FindFirst<HealZone>();
  _upgradeZone = nullptr;
  _radarZone = nullptr;
  _survey.Find(_foundZones);
  for (MenuZone* zone : _foundZones) {
    if (dynamic_cast<UpgradeMenu*>(zone->Menu())) _upgradeZone = zone;
    if (dynamic_cast<RadarMenu*>(zone->Menu())) _radarZone = zone;
  }
  // Shut menus are inactive objects; they are still where the zone will open them.
  _upgradeMenu = _survey.FindFirst<UpgradeMenu>(true);
  _radarMenu = _survey.FindFirst<RadarMenu>(true);
  _chooseLevelButton = nullptr;
  if (Level* level = _level.Get())
    if (Scene* scene = level->Owner().GetScene()) {
      _survey.Find(_foundButtons, true);
      for (Button* b : _foundButtons)
        if (b->Owner().GetScene() == scene && b->Owner().Name() == "ChooseLevelButton")
          _chooseLevelButton = b;
    }
  // Only the level's enemies are prey: the rest (a training dummy that no missile hurts) would hold the
  // helicopter over them for ever, and their deaths count for no task.
  _monsters.clear();
  if (Level* level = _level.Get())
    for (const Handle<MonsterMovement>& enemy : level->Enemies())
      if (MonsterMovement* movement = enemy.Get())
        if (Monster* monster = movement->GetMonster()) _monsters.emplace_back(monster);
  _survey.Find(_foundBoxes);
  Keep(_boxes, _foundBoxes);
  _rosterButton = _survey.FindFirst<RosterButton>(true);
  _levelButtons.clear();
  if (LevelsMenu* map = _survey.FindFirst<LevelsMenu>(true))
    for (const Handle<LevelButton>& b : map->Buttons()) _levelButtons.push_back(b);
}

void Autopilot::ReadTask() {
  _task = TaskGoal{};
  Level* level = _level.Get();
  LevelTasks* tasks = level ? level->Tasks() : nullptr;
  ILevelTaskModel* model = tasks ? tasks->CurrentTask() : nullptr;
  if (!model || tasks->IsCompleted()) return;
  _task = TaskGoal::Read(model->Description(), model->Status());
}

bool Autopilot::Shown(const Button& button) const {
  if (!button.Owner().ActiveInHierarchy() || !button.IsInteractable()) return false;
  for (const SceneObject* o = &button.Owner(); o; o = o->Parent())
    if (const CanvasGroup* group = o->GetComponent<CanvasGroup>())
      if (group->IsActiveAndEnabled() && (group->Alpha() < 0.99f || !group->BlocksRaycasts())) return false;
  // The player sees it on top only when a tap there lands on it.
  return IsWithin(button.Owner(), _world.System<UiSystem>().Raycast(Centre(button.Owner())));
}

bool Autopilot::Tap(InputSystem& input, const Button& button) {
  if (_tapping || _frame < _nextTapFrame) return false;
  _tapAt = Centre(button.Owner());
  input.PointerDown(TapFinger, _tapAt);
  _tapping = true;
  return true;
}

bool Autopilot::TapFinishing(InputSystem& input) {
  if (!_tapping) return false;
  input.PointerUp(TapFinger, _tapAt);
  _tapping = false;
  _nextTapFrame = _frame + TapPause;
  return true;
}

void Autopilot::Steer(InputSystem& input, glm::vec2 direction) {
  OnScreenJoystick* stick = _joystick.Get();
  if (!stick || !stick->Owner().ActiveInHierarchy()) return;
  RectTransform* rect = RectTransform::Of(stick->Owner());
  if (!rect) return;
  const auto corners = rect->ScreenCorners();
  const glm::vec2 half = (corners[2] - corners[0]) * 0.5f;
  if (_stickHeld && !stick->IsHeld() && _frame - _stickPressedFrame > 2) {
    // The press did not take (something covered the stick, a fade for one): lift the finger and try again.
    ReleaseStick(input);
    return;
  }
  if (!_stickHeld) {
    _stickPressedFrame = _frame;
    _stickCentre = (corners[0] + corners[2]) * 0.5f;
    input.PointerDown(StickFinger, _stickCentre);
    _stickHeld = true;
  }
  // World +x is the stick's right, world +z its up.
  input.PointerMove(StickFinger, _stickCentre + direction * half);
}

void Autopilot::ReleaseStick(InputSystem& input) {
  if (!_stickHeld) return;
  input.PointerUp(StickFinger, _stickCentre);
  _stickHeld = false;
}

void Autopilot::FlyTo(InputSystem& input, glm::vec3 point, float arriveDistance) {
  const glm::vec3 here = HelicopterPosition();
  const glm::vec2 offset = Flat(point) - Flat(here);
  const float distance = glm::length(offset);
  if (distance <= arriveDistance) {
    ReleaseStick(input);
    _progressMark = here;
    _progressMarkFrame = _frame;
    return;
  }
  if (glm::distance(Flat(here), Flat(_progressMark)) > StuckDistance) {
    _progressMark = here;
    _progressMarkFrame = _frame;
  } else if (_frame - _progressMarkFrame > StuckFrames && _frame >= _detourUntil) {
    // Something is in the way: slide past it to one side, the other side next time.
    const glm::vec2 ahead = offset / distance;
    _detour = glm::vec2(-ahead.y, ahead.x) * static_cast<float>(_detourSide);
    _detourSide = -_detourSide;
    _detourUntil = _frame + DetourFrames;
    _progressMarkFrame = _frame;
  }
  if (_frame < _detourUntil) {
    Steer(input, _detour);
    return;
  }
  // Full stick far away, gentler close in so that it does not overshoot.
  const float strength = std::clamp(distance / 6.0f, 0.35f, 1.0f);
  Steer(input, offset / distance * strength);
}

Monster* Autopilot::NearestPrey(glm::vec3 from) const {
  Monster* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const int helicopterLevel = _helicopter ? _helicopter->Level() : 1;
  for (const Handle<Monster>& h : _monsters) {
    Monster* m = h.Get();
    if (!m || !m->IsAlive() || !m->Owner().ActiveInHierarchy()) continue;
    float score = glm::distance(Flat(from), Flat(m->Owner().Position()));
    // What the task counts comes first; creatures far above the helicopter's level come last.
    if (_task.kind == TaskGoal::Kind::Kill && m->Level() < _task.minLevel) score += 1000.0f;
    if (m->Level() > helicopterLevel + 1) score += 2000.0f;
    if (std::any_of(_preyPassedBy.begin(), _preyPassedBy.end(),
                    [m](const Handle<Monster>& passed) { return passed.Get() == m; }))
      score += 4000.0f;
    if (score < bestScore) {
      bestScore = score;
      best = m;
    }
  }
  return best;
}

Resource* Autopilot::NearestBox(glm::vec3 from) const {
  Resource* best = nullptr;
  float bestDistance = BoxReach;
  for (const SeenBox& h : _boxes) {
    Resource* r = h.Get();
    if (!r || r->IsConsumed() || r->IsAttracted() || !r->Owner().ActiveInHierarchy()) continue;
    if (std::any_of(_boxesPassedBy.begin(), _boxesPassedBy.end(),
                    [r](const SeenBox& passed) { return passed.Get() == r; }))
      continue;
    const float d = glm::distance(Flat(from), Flat(r->Owner().Position()));
    if (d < bestDistance) {
      bestDistance = d;
      best = r;
    }
  }
  return best;
}

bool Autopilot::WantsRoster(const Level& level) const {
  if (!_visitsRoster) return false;
  const int coins = _wallet ? _wallet->Value() : 0;
  // A visit that bought nothing is not repeated at the same level until the wallet has changed.
  if (_rosterVisitedFor.Get() == &level && coins == _rosterVisitCoins) return false;
  if (!_rosterSeen) return true;
  return CheapestAffordable(_rosterKinds, KindOfHandle, coins) >= 0;
}

bool Autopilot::SavingForKind() const {
  if (!_visitsRoster || !_rosterSeen) return false;
  const int coins = _wallet ? _wallet->Value() : 0;
  bool locked = false;
  for (const auto& kind : _rosterKinds)
    if (const models::MonsterInformation* k = kind.Get(); k && !k->IsUnlocked()) {
      if (k->Price() <= coins) return false;
      locked = true;
    }
  return locked;
}

int Autopilot::ChooseRosterSlot(const RosterMenu& roster) const {
  const auto& views = roster.Ring()->Monsters();
  const int buy = CheapestAffordable(views, KindOfView, _wallet ? _wallet->Value() : 0);
  if (buy >= 0) return buy;
  for (size_t i = 0; i < views.size(); ++i)
    if (const models::MonsterInformation* kind = KindOfView(views[i]); kind && kind->IsUnlocked())
      return static_cast<int>(i);
  return 0;
}

bool Autopilot::HandleRoster(InputSystem& input) {
  if (!_visitsRoster) return false;
  if (!_roster && _frame < _rosterAwaitedUntil) _roster = _survey.FindFirst<RosterMenu>();
  RosterMenu* roster = _roster.Get();
  Carousel* ring = roster ? roster->Ring() : nullptr;
  MainButton* main = roster ? roster->Main() : nullptr;
  if (!roster || !roster->Owner().ActiveInHierarchy() || !ring || !main) {
    _rosterSlot = -1;
    _rosterBuying = nullptr;
    _rosterBoughtAt = -1;
    _rosterPlayAt = -1;
    return false;
  }
  _rosterAwaitedUntil = 0;
  ReleaseStick(input);
  if (_rosterPlayAt >= 0 && _frame - _rosterPlayAt < RosterLeaveWait) return true;
  if (ring->Monsters().empty()) return true;
  if (!_rosterSeen) {
    _rosterSeen = true;
    for (models::MonsterInformation* kind : roster->Monsters()) _rosterKinds.emplace_back(kind);
  }
  // The last level's result lies over the ring until it is sent away.
  if (WinnerPanel* result = roster->Winner())
    if (Button* back = result->ReturnButton(); back && Shown(*back)) {
      Tap(input, *back);
      return true;
    }
  if (_rosterSlot < 0) _rosterSlot = ChooseRosterSlot(*roster);
  if (ring->Index() != _rosterSlot) {
    Button* step = ring->Index() < _rosterSlot ? ring->NextButton() : ring->PreviousButton();
    if (step && Shown(*step)) Tap(input, *step);
    return true;
  }
  models::MonsterInformation* kind = main->Information();
  Button* press = main->Owner().GetComponent<Button>();
  if (!kind || kind != ring->CurrentMonster().Information() || !press || !Shown(*press)) return true;
  if (!kind->IsUnlocked()) {
    if (Tap(input, *press)) {
      _rosterBuying = kind;
      _rosterBoughtAt = _frame;
    }
    return true;
  }
  if (_rosterBuying.Get() == kind) {
    _kindsBought.push_back(kind->Name());
    _rosterBuying = nullptr;
    _rosterVisitCoins = -1;
  }
  if (main->UnlockingAnimationRunning() && _frame - _rosterBoughtAt < CelebrationPatience) return true;
  if (Tap(input, *press)) _rosterPlayAt = _frame;
  return true;
}

bool Autopilot::HandleLevelEnd(InputSystem& input) {
  Level* level = _level.Get();
  const bool levelDone = level && level->IsCompleted();
  // The map is open when its roster button is shown.
  if (levelDone && WantsRoster(*level))
    if (RosterButton* roster = _rosterButton.Get())
      if (Button* widget = roster->Owner().GetComponent<Button>(); widget && Shown(*widget)) {
        ReleaseStick(input);
        if (Tap(input, *widget)) {
          _rosterVisitedFor = level;
          _rosterVisitCoins = _wallet ? _wallet->Value() : 0;
          _rosterAwaitedUntil = _frame + RosterOpenWait;
        }
        return true;
      }
  // The map is open when its buttons are shown.
  for (size_t i = 0; i + 1 < _levelButtons.size(); ++i) {
    LevelButton* here = _levelButtons[i].Get();
    LevelButton* next = _levelButtons[i + 1].Get();
    if (!here || !next || !level || !level->Owner().GetScene()) continue;
    if (here->Scene().Path() != level->Owner().GetScene()->Path()) continue;
    Button* widget = next->Owner().GetComponent<Button>();
    if (levelDone && next->IsActive() && widget && Shown(*widget)) {
      ReleaseStick(input);
      if (Tap(input, *widget)) ++_levelsCompleted;
      return true;
    }
  }
  if (!levelDone) return false;
  if (_lastCompletedAt < 0 || _lastCompletedLevel.Get() != level) {
    _lastCompletedAt = _frame;
    _lastCompletedLevel = level;
  }
  if (!_levelButtons.empty() && level->Owner().GetScene() && _levelButtons.back().Get() &&
      _levelButtons.back()->Scene().Path() == level->Owner().GetScene()->Path())
    _allDone = true;
  // After the last level only the roster is left: earn the next kind's price in the arena first.
  if (_allDone && SavingForKind()) return false;
  ReleaseStick(input);
  if (Button* choose = _chooseLevelButton.Get(); choose && Shown(*choose)) Tap(input, *choose);
  return true;
}

void Autopilot::Shop(InputSystem& input, bool radar) {
  MenuZone* zone = radar ? _radarZone.Get() : _upgradeZone.Get();
  if (!zone) return;
  const glm::vec3 centre = zone->Owner().Position();
  FlyTo(input, centre, ZoneArrive);
  SceneObject* menu = radar ? (_radarMenu ? &_radarMenu->Owner() : nullptr)
                            : (_upgradeMenu ? &_upgradeMenu->Owner() : nullptr);
  const bool arrived = glm::distance(Flat(HelicopterPosition()), Flat(centre)) <= ZoneArrive;
  if (!menu || !menu->ActiveInHierarchy()) {
    // Standing in the zone with the menu shut: fly out and back to open it again.
    if (arrived) {
      if (_arrivedFor != _errand) {
        _arrivedFor = _errand;
        _arrivedAt = _frame;
      } else if (_frame - _arrivedAt > ZoneWait) {
        _leavePoint = centre + glm::vec3(12.0f, 0.0f, 0.0f);
        _leaveUntil = _frame + 180;
        _arrivedFor = Errand::None;
      }
    }
    return;
  }
  // Pick the button: the task's track, the cheapest lit one for a player level, the radar's only one.
  Button* wanted = nullptr;
  int price = -1;
  if (radar) {
    for (SceneObject* child : menu->Children()) {
      if (child->Name() == "Buy") wanted = child->GetComponent<Button>();
      if (child->Name() == "Price")
        if (auto* label = child->GetComponent<TextLabel>()) price = LeadingNumber(label->Text());
    }
  } else {
    int cheapest = std::numeric_limits<int>::max();
    for (SceneObject* row : menu->Children()) {
      if (_task.kind == TaskGoal::Kind::UpgradeTrack && row->Name() != _task.track) continue;
      Button* buy = nullptr;
      int rowPrice = -1;
      for (SceneObject* child : row->Children()) {
        if (child->Name() == "Buy") buy = child->GetComponent<Button>();
        if (child->Name() == "Price")
          if (auto* label = child->GetComponent<TextLabel>()) rowPrice = LeadingNumber(label->Text());
      }
      if (!buy || rowPrice < 0) continue;
      if (rowPrice < cheapest) {
        cheapest = rowPrice;
        wanted = buy;
        price = rowPrice;
      }
    }
  }
  if (!wanted) return;
  // The radar's button stays lit whatever the wallet holds, and a short tap only shuts the menu.
  const int coins = _wallet ? _wallet->Value() : 0;
  if (price > 0 && coins < price) {
    _priceOutOfReach = price;
    return;
  }
  if (Shown(*wanted)) {
    ReleaseStick(input);
    if (Tap(input, *wanted)) _priceOutOfReach = 0;
  } else if (!_tapping && _frame >= _nextTapFrame && price > 0) {
    // Not lit: not enough coins. Go and earn them, and come back once the wallet holds the price.
    _priceOutOfReach = price;
  }
}

void Autopilot::Decide(InputSystem& input) {
  if (HandleRoster(input)) return;
  if (HandleLevelEnd(input)) return;
  Helicopter* h = _helicopter.Get();
  if (!h || !h->IsAlive()) {
    ReleaseStick(input);
    return;
  }
  const glm::vec3 here = HelicopterPosition();
  const int coins = _wallet ? _wallet->Value() : 0;

  if (_frame < _leaveUntil) {
    _errand = Errand::Leave;
    FlyTo(input, _leavePoint, ZoneArrive);
    if (glm::distance(Flat(here), Flat(_leavePoint)) <= ZoneArrive) _leaveUntil = 0;
    return;
  }

  if (h->HP() < HealBelow && _healZone) _healing = true;
  if (_healing && (h->HP() >= HealedAt || !_healZone)) _healing = false;
  if (_healing) {
    _errand = Errand::Heal;
    FlyTo(input, _healZone->Owner().Position(), ZoneArrive);
    return;
  }

  const bool shopping = _task.kind == TaskGoal::Kind::UpgradeTrack ||
                        _task.kind == TaskGoal::Kind::UpgradeLevel || _task.kind == TaskGoal::Kind::Radar;
  const bool canAfford = _priceOutOfReach == 0 || coins >= _priceOutOfReach;
  if (shopping && canAfford) {
    _errand = _task.kind == TaskGoal::Kind::Radar ? Errand::Radar : Errand::Upgrade;
    Shop(input, _task.kind == TaskGoal::Kind::Radar);
    return;
  }

  const int cargo = h->Cargo();
  const bool holdFull = cargo >= h->MaxCargo();
  const bool saleCounts = _task.kind == TaskGoal::Kind::Sell && cargo > 0 &&
                          (cargo >= _task.target - _task.done || NearestBox(here) == nullptr);
  const bool saleBuys = shopping && cargo > 0 && coins < _priceOutOfReach && NearestBox(here) == nullptr;
  if (_market && (holdFull || saleCounts || saleBuys)) {
    _errand = Errand::Sell;
    const glm::vec3 centre = _market->Owner().Position();
    FlyTo(input, centre, ZoneArrive);
    if (glm::distance(Flat(here), Flat(centre)) <= ZoneArrive) {
      if (_arrivedFor != Errand::Sell) {
        _arrivedFor = Errand::Sell;
        _arrivedAt = _frame;
      } else if (_frame - _arrivedAt > ZoneWait) {
        // Still loaded at the centre: the sale happens on entering, so go out and in again.
        _leavePoint = centre + glm::vec3(0.0f, 0.0f, 12.0f);
        _leaveUntil = _frame + 180;
        _arrivedFor = Errand::None;
      }
    }
    return;
  }
  _arrivedFor = Errand::None;

  if (!holdFull)
    if (Resource* box = NearestBox(here)) {
      if (box != _boxChased.Get()) {
        _boxChased = box;
        _boxChasedSince = _frame;
      } else if (_frame - _boxChasedSince > BoxPatience) {
        // It will not come up from here: leave it lying for a while.
        _boxesPassedBy.emplace_back(box);
        _boxChased = nullptr;
        if (_boxesPassedBy.size() > 16) _boxesPassedBy.erase(_boxesPassedBy.begin());
      }
      _errand = Errand::Collect;
      // The hook reaches a little ahead of the helicopter (+z), so it stops just short of the box.
      FlyTo(input, box->Owner().Position() - glm::vec3(0.0f, 0.0f, 1.5f), 0.5f);
      return;
    }

  if (Monster* prey = NearestPrey(here)) {
    const bool close = glm::distance(Flat(here), Flat(prey->Owner().Position())) <= 3.0f * HoverDistance;
    if (prey != _preyChased.Get() || close) {
      _preyChased = prey;
      _preyChasedSince = _frame;
    } else if (_frame - _preyChasedSince > PreyPatience) {
      // Out of reach (behind a wall, or always a step ahead): try the others first.
      _preyPassedBy.emplace_back(prey);
      _preyChased = nullptr;
      if (_preyPassedBy.size() > 8) _preyPassedBy.erase(_preyPassedBy.begin());
    }
    _errand = Errand::Hunt;
    FlyTo(input, prey->Owner().Position(), HoverDistance);
    return;
  }

  if (cargo > 0 && _market) {
    _errand = Errand::Sell;
    FlyTo(input, _market->Owner().Position(), ZoneArrive);
    return;
  }
  _errand = Errand::None;
  ReleaseStick(input);
}

void Autopilot::Feed(InputSystem& input) {
  ++_frame;
  if (_frame - _lastScan >= ScanInterval || !_level || !_helicopter) Rescan();
  ReadTask();
  // A tap is a press on one frame and a release on the next, as a finger does it.
  if (TapFinishing(input)) return;
  if (_pauses && HandlePause(input)) return;
  Decide(input);
}

std::string Autopilot::Summary() const {
  std::string line = Progress();
  if (_visitsRoster)
    line += _kindsBought.empty() ? " (roster: bought nothing)"
                                 : fmt::format(" (roster: bought {})", fmt::join(_kindsBought, ", "));
  return line;
}

std::string Autopilot::Progress() const {
  Level* level = _level.Get();
  if (!level) return "autoplay: no level loaded";
  const std::string path = level->Owner().GetScene() ? level->Owner().GetScene()->Path() : "?";
  if (_allDone)
    return fmt::format("autoplay: every level complete ({} levels, the last {} at frame {})",
                       _levelsCompleted + 1, path, _lastCompletedAt);
  LevelTasks* tasks = level->Tasks();
  if (!tasks) return fmt::format("autoplay: {} has no task list", path);
  if (tasks->IsCompleted())
    return fmt::format("autoplay: {} complete ({} / {} tasks)", path, tasks->CurrentTaskIndex(),
                       tasks->TaskCount());
  ILevelTaskModel* model = tasks->CurrentTask();
  return fmt::format("autoplay: {} stopped at task {} of {}: '{}' {}", path, tasks->CurrentTaskIndex() + 1,
                     tasks->TaskCount(), model ? model->Description() : "?", model ? model->Status() : "");
}

}  // namespace skyrend
