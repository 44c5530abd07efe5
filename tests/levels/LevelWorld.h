/*
 * Turns a few numbers into a JSON scene, loads it and hands out typed references to its parts. The
 * static builders only produce JSON; LoadLevel keeps its arguments in members and calls Build,
 * which names walkers and tasks by index, links objects through "#id:Type" strings and passes the
 * result to the base fixture's Load. Restart builds again from the kept arguments, so LoadLevel
 * must have run before it. The accessors look objects up by path at each call, so a name changed
 * in Build has to be changed in them too.
 */
#pragma once
// A small level made of the shipped pieces: the helicopter over a floor, the economy's zones and menus,
// walkers of chosen creature levels, and a level controller with its task list, task view, overall
// progress, choose-level button, enemy counter, health-bar root and death camera. Each test names the
// tasks; the store outlives the world, so Restart() plays the same level again from what was saved.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "helicopter/HelicopterWorld.h"
#include "levels/Level.h"
#include "levels/LevelTasks.h"
#include "levels/TaskView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {

// References handed out by the accessors belong to the current world and must be fetched again
// after Fresh or Restart.
class LevelWorld : public HelicopterWorld {
 protected:
  using json = nlohmann::json;

  // A braced list whose elements are all pairs starting with a string becomes a JSON object, so
  // the double braces give one object with a single key. With single braces the result would be an
  // array of two strings.
  static json Rect() { return {{"type", "RectTransform"}}; }
  // The id and the name are the same string, so one word serves both "#Status:TextLabel" in a
  // field and the path "LevelHud/TaskView/Status" in a test. The id must therefore be unique in
  // the scene.
  static json Label(const std::string& id, const std::string& text = "") {
    return {{"id", id},
            {"name", id},
            {"components", {Rect(), {{"type", "TextLabel"}, {"fields", {{"text", text}}}}}}};
  }
  static json Bar(const std::string& id) {
    return {{"id", id}, {"name", id}, {"components", {Rect(), {{"type", "Slider"}}}}};
  }
  // The name is provisional, as Build replaces it. Build also reads the type back from the first
  // component, so the task has to stay first in the list.
  static json Task(const std::string& type, json fields) {
    return {{"name", type}, {"components", {{{"type", type}, {"fields", std::move(fields)}}}}};
  }
  // Bound to the level and not to the helicopter, unlike the sale and damage tasks.
  static json Kill(int count, int minLevel) {
    return Task("KillEnemyTask",
                {{"_level", "#level:Level"}, {"_enemiesCount", count}, {"_minLevel", minLevel}});
  }
  static json Sell(int count) {
    return Task("SellBoxesTask", {{"_player", "#heli:Helicopter"}, {"_boxesCount", count}});
  }
  // `level` is the damage level to reach, not a number of upgrades to buy.
  static json UpgradeDamage(int level) {
    return Task("UpgradePlayerTask",
                {{"_player", "#heli:Helicopter"}, {"_detailType", "Damage"}, {"_level", level}});
  }
  // Build makes no object with the id radarMenu, nor one called heli; both have to come from the
  // scene that the base fixture sets up.
  static json Radar(int level) {
    return Task("UpgradeRadarTask", {{"_radar", "#radarMenu:RadarMenu"}, {"_level", level}});
  }

  // `walkerLevels`: one walker per entry, of that creature level, standing far from the helicopter; the
  // level's `_enemies` names each walker `namings` times over.
  void LoadLevel(std::vector<json> tasks, std::vector<int> walkerLevels = {1}, int namings = 1) {
    // Kept for Restart, which has to build the same scene without being given the arguments again.
    _tasks = std::move(tasks);
    _walkerLevels = std::move(walkerLevels);
    _namings = namings;
    Build();
  }
  // The same level again in a new world, from what the store holds.
  void Restart() {
    // The new world has to exist before Build loads into it. The store is carried over, so
    // preferences saved earlier are read again.
    Fresh();
    Build();
  }

  // Found by type and not by path, so it also works under scenes with other names. A level must be
  // loaded, because the result is dereferenced.
  Level& TheLevel() const { return *world->FindObjectOfType<Level>(); }
  LevelTasks& Tasks() const { return Get<LevelTasks>("LevelHud/TaskList"); }
  TaskView& View() const { return Get<TaskView>("LevelHud/TaskView"); }
  std::string Text(const std::string& path) const { return Get<TextLabel>(path).Text(); }
  std::string Status() const { return Text("LevelHud/TaskView/Status"); }
  std::string Description() const { return Text("LevelHud/TaskView/Description"); }
  std::string Total() const { return Text("LevelHud/TotalText"); }
  CanvasGroup& ChooseLevel() const { return Get<CanvasGroup>("LevelHud/ChooseLevel"); }
  Monster& Walker(int i) const { return Get<Monster>("Walker" + std::to_string(i)); }

 private:
  void Build() {
    std::vector<json> extra;
    json enemies = json::array();
    for (size_t i = 0; i < _walkerLevels.size(); ++i) {
      const std::string name = "Walker" + std::to_string(i);
      // The qualified name is needed because the accessor Walker(int) hides the base class's
      // builder. The builder gives a list of objects, and all of them go into the scene. The
      // walkers stand in a row 6 apart: x is 30 for the first, 36 for the second, 42 for the
      // third.
      for (json& o : HelicopterWorld::Walker(name, {30.0f + 6.0f * static_cast<float>(i), 0, 30}, false,
                                             {{"Level", _walkerLevels[i]}}))
        extra.push_back(o);
      // The repeats of one walker stand together: two walkers with two namings give Walker0,
      // Walker0, Walker1, Walker1.
      for (int n = 0; n < _namings; ++n) enemies.push_back("#" + name + ":MonsterMovement");
    }
    json taskRefs = json::array();
    json taskObjects = json::array();
    for (size_t i = 0; i < _tasks.size(); ++i) {
      // Works on a copy, so the kept tasks stay as they were passed. The index in the name keeps
      // two tasks of one type apart: Sell(5) and Sell(3) become "#taskList/Task0:SellBoxesTask"
      // and "#taskList/Task1:SellBoxesTask".
      json task = _tasks[i];
      task["name"] = "Task" + std::to_string(i);
      taskRefs.push_back("#taskList/Task" + std::to_string(i) + ":" +
                         task["components"][0]["type"].get<std::string>());
      taskObjects.push_back(task);
    }
    // Several fields name objects that are added further down, such as the button and the task
    // list. They are linked by id, so the order of the entries does not matter.
    extra.push_back({{"id", "level"},
                     {"name", "Level"},
                     {"components",
                      {{{"type", "Level"},
                        {"fields",
                         {{"_enemies", enemies},
                          {"_chooseLevelButton", "#chooseLevel:Button"},
                          {"_tasks", "#taskList:LevelTasks"},
                          {"_player", "#heli:Helicopter"},
                          {"_healthBarTemplate", "templates/monsters/MonsterHealthBar.template.json"},
                          {"_healthBarsRoot", "#bars"},
                          {"_deathCam", "#deathCam:VirtualCamera"}}}}}}});
    // Priority 0 is the resting value to which the camera must return when the player is revived.
    extra.push_back({{"id", "deathCam"},
                     {"name", "DeathCamera"},
                     {"components", {{{"type", "VirtualCamera"}, {"fields", {{"priority", 0}}}}}}});
    // The task view and the choose-level button start with alpha 0, and the button also refuses
    // input, so a test that finds the button shown knows that the list revealed it. The counter's
    // text "authored" is one that no count can produce, which shows whether the label has been
    // written yet.
    extra.push_back({{"name", "LevelHud"},
                     {"components", {{{"type", "Canvas"}}, Rect()}},
                     {"children",
                      {{{"id", "bars"}, {"name", "HealthBars"}, {"components", {Rect()}}},
                       {{"id", "taskList"},
                        {"name", "TaskList"},
                        {"components",
                         {{{"type", "LevelTasks"},
                           {"fields",
                            {{"_chooseLevelButton", "#chooseLevel:CanvasGroup"},
                             {"_taskView", "#taskView:TaskView"},
                             {"_totalProgressBar", "#TotalBar:Slider"},
                             {"_totalProgressText", "#TotalText:TextLabel"},
                             {"_tasks", taskRefs}}}}}},
                        {"children", taskObjects}},
                       {{"id", "taskView"},
                        {"name", "TaskView"},
                        {"components",
                         {Rect(),
                          {{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}},
                          {{"type", "TaskView"},
                           {"fields",
                            {{"_progressBar", "#TaskBar:Slider"},
                             {"_progressText", "#Status:TextLabel"},
                             {"_description", "#Description:TextLabel"}}}}}},
                        {"children", {Bar("TaskBar"), Label("Status"), Label("Description")}}},
                       Bar("TotalBar"),
                       Label("TotalText"),
                       {{"id", "chooseLevel"},
                        {"name", "ChooseLevel"},
                        {"components",
                         {Rect(),
                          {{"type", "Image"}},
                          {{"type", "Button"}},
                          {{"type", "CanvasGroup"},
                           {"fields", {{"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}}}}}}},
                       {{"name", "EnemyCounter"},
                        {"components",
                         {Rect(),
                          {{"type", "EnemiesCount"},
                           {"fields", {{"_level", "#level:Level"}, {"_text", "#Count:TextLabel"}}}}}},
                        {"children", {Label("Count", "authored")}}}}}});
    Load({0, 0, -40}, extra);
  }

  // What Build works from; set by LoadLevel and left unchanged by Build.
  std::vector<json> _tasks;
  std::vector<int> _walkerLevels;
  int _namings = 1;
};

}  // namespace skyrend::testing
