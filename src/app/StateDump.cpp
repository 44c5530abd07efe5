/*
 * Writes a snapshot of the game as one JSON document: preferences, clock, play, screen, HUD, open
 * menus and the object tree of each loaded scene. WriteStateDump collects the parts from helpers
 * that each return a JSON value, and touches the file only once all are gathered. A missing level,
 * helicopter or wallet becomes null, while lists with nothing in them stay empty arrays. Most
 * parts use ordered_json, which keeps keys in the order they are set; the scene trees use plain
 * json, which sorts them by name.
 */
#include "app/StateDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "helicopter/Helicopter.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/UpgradeMenu.h"
#include "helicopter/Wallet.h"
#include "levels/HudLayout.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "menus/PauseMenu.h"
#include "menus/RosterScreen.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend {

namespace {
// Calls itself for each child, so the JSON nests as the objects do. An object without children has
// no "children" key, rather than an empty array.
nlohmann::json DumpObject(const SceneObject& o) {
  nlohmann::json j;
  j["name"] = o.Name();
  j["active"] = o.ActiveSelf();
  const glm::vec3 p = o.Position();
  j["position"] = {p.x, p.y, p.z};
  nlohmann::json components = nlohmann::json::array();
  for (auto& c : o.Components()) components.push_back(c->TypeName());
  j["components"] = components;
  if (!o.Children().empty()) {
    nlohmann::json children = nlohmann::json::array();
    for (auto* c : o.Children()) children.push_back(DumpObject(*c));
    j["children"] = children;
  }
  return j;
}

nlohmann::json DumpScene(const Scene& s) {
  nlohmann::json roots = nlohmann::json::array();
  for (auto* r : s.RootObjects()) roots.push_back(DumpObject(*r));
  return {{"path", s.Path()}, {"roots", roots}};
}

// Three bare numbers in braces make a JSON array, [x, y, z].
nlohmann::ordered_json Vec(glm::vec3 v) {
  return {v.x, v.y, v.z};
}

// What the player sees of the game: the level and its task, the helicopter, the wallet and the monsters.
nlohmann::ordered_json DumpPlay(World& world) {
  nlohmann::ordered_json play = nlohmann::ordered_json::object();
  if (Level* level = world.FindObjectOfType<Level>()) {
    nlohmann::ordered_json l;
    // An owner that is in no scene gives an empty path.
    l["path"] = level->Owner().GetScene() ? level->Owner().GetScene()->Path() : "";
    // A level without tasks leaves out all four task keys.
    if (LevelTasks* tasks = level->Tasks()) {
      l["taskIndex"] = tasks->CurrentTaskIndex();
      l["taskCount"] = tasks->TaskCount();
      // Once the tasks are completed the current one is not asked for: "task" and "taskStatus" are
      // then empty, while the index and count are still written.
      const ILevelTaskModel* task = tasks->IsCompleted() ? nullptr : tasks->CurrentTask();
      l["task"] = task ? task->Description() : "";
      l["taskStatus"] = task ? task->Status() : "";
    }
    l["completed"] = level->IsCompleted();
    play["level"] = l;
  } else {
    play["level"] = nullptr;
  }
  if (Helicopter* h = world.FindObjectOfType<Helicopter>())
    play["helicopter"] = {{"health", h->HealthPoints()}, {"maxHealth", h->MaxHP()},
                          {"cargo", h->Cargo()},         {"maxCargo", h->MaxCargo()},
                          {"level", h->Level()},         {"position", Vec(h->Owner().Position())}};
  else
    play["helicopter"] = nullptr;
  if (Wallet* wallet = world.FindObjectOfType<Wallet>())
    play["wallet"] = wallet->Value();
  else
    play["wallet"] = nullptr;
  nlohmann::ordered_json monsters = nlohmann::ordered_json::array();
  for (Monster* m : world.FindObjectsOfType<Monster>()) {
    const models::MonsterInformation* info = m->Information();
    // "health" is HP() times MaxHP(): 0.5 with a maximum of 80 is written as 40. A monster without
    // information has an empty "kind".
    monsters.push_back({{"name", m->Owner().Name()},
                        {"kind", info ? info->Name() : ""},
                        {"level", m->Level()},
                        {"health", m->HP() * m->MaxHP()},
                        {"alive", m->IsAlive()},
                        {"position", Vec(m->Owner().Position())}});
  }
  play["monsters"] = monsters;
  return play;
}
// Written as [x, y, width, height].
nlohmann::ordered_json Rect(const UiRect& r) {
  return {r.x, r.y, r.width, r.height};
}

// The level's screen-space HUD as laid out for this screen: where each element that shows sits.
nlohmann::ordered_json DumpHud(World& world) {
  // Elements of all layouts go into one flat list, with nothing to tell which layout they came
  // from.
  nlohmann::ordered_json hud = nlohmann::ordered_json::array();
  for (const HudLayout* layout : world.FindObjectsOfType<HudLayout>())
    for (const HudLayout::Placed& e : layout->VisibleElements())
      hud.push_back({{"name", e.name}, {"rect", Rect(e.rect)}});
  return hud;
}

// Null counts as not showing. The whole hierarchy is asked, so a menu under an inactive parent is
// not listed.
bool ShowsObject(const Component* c) {
  return c && c->Owner().ActiveInHierarchy();
}

// The names of the menus and panels open over the game.
nlohmann::ordered_json DumpMenus(World& world) {
  // Names are grouped by type in the order below, not by when they were opened, and two open menus
  // of one type give the name twice.
  nlohmann::ordered_json menus = nlohmann::ordered_json::array();
  for (const UpgradeMenu* m : world.FindObjectsOfType<UpgradeMenu>())
    if (ShowsObject(m)) menus.push_back("Upgrades");
  for (const RadarMenu* m : world.FindObjectsOfType<RadarMenu>())
    if (ShowsObject(m)) menus.push_back("Radar");
  for (const LevelsMenu* m : world.FindObjectsOfType<LevelsMenu>())
    if (m->IsOpen()) menus.push_back("LevelsMap");
  for (const RosterScreen* m : world.FindObjectsOfType<RosterScreen>())
    if (m->IsOpen()) menus.push_back("Roster");
  // A pause menu on any other page adds nothing.
  for (const PauseMenu* m : world.FindObjectsOfType<PauseMenu>()) {
    if (m->CurrentPage() == PauseMenu::Page::Pause) menus.push_back("Pause");
    if (m->CurrentPage() == PauseMenu::Page::Settings) menus.push_back("Settings");
  }
  return menus;
}
}  // namespace

bool WriteStateDump(World& world, PrefsStore& prefs, long long framesRun, const std::string& path,
                    std::string* error) {
  nlohmann::ordered_json out;
  // Starts as an object so that a store without entries is written as {} and not as null.
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const PrefsEntry& e : prefs.Entries()) {
    // Numbers stay numbers and texts stay texts, so 40 and "40" can be told apart in the dump.
    if (const int* i = std::get_if<int>(&e.value))
      p[e.key] = *i;
    else
      p[e.key] = std::get<std::string>(e.value);
  }
  out["prefs"] = p;
  out["frames"] = framesRun;
  out["gameTime"] = world.Time().time;
  out["play"] = DumpPlay(world);
  const Screen& screen = world.System<Screen>();
  out["screen"] = {{"width", screen.Width()}, {"height", screen.Height()}};
  out["hud"] = DumpHud(world);
  out["menus"] = DumpMenus(world);
  nlohmann::json scenes = nlohmann::json::array();
  // The persistent scene comes first, followed by the loaded ones in the world's order.
  scenes.push_back(DumpScene(world.PersistentScene()));
  for (Scene* s : world.LoadedScenes()) scenes.push_back(DumpScene(*s));
  out["scenes"] = scenes;

  // Opening empties any earlier dump at once, so it waits until the document is complete.
  std::ofstream f(path, std::ios::trunc);
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  f << out.dump(2) << '\n';
  // Closed before the test, so that a failure in flushing the last bytes is reported too.
  f.close();
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace skyrend
