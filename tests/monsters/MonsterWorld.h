#pragma once
// A headless game world for monster tests and benchmarks: the engine systems of the composition root, every
// type the game registers plus the helicopter stand-in, the shipped content folder, and small scenes written
// in memory that place the shipped templates.
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "HelicopterStandIn.h"
#include "app/AllTypes.h"
#include "platform/content/AssetCache.h"
#include "platform/content/Content.h"
#include "platform/content/ContentProblems.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineSystems.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend::testing {

// The tests load the source tree's content folder; the benchmarks pass the one they find.
inline std::string ShippedContentDir() {
#if defined(SKYREND_SOURCE_DIR)
  return SKYREND_SOURCE_DIR "/content";
#elif defined(SKYREND_DEFAULT_CONTENT_DIR)
  return SKYREND_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}

class MonsterWorld {
 public:
  static constexpr float FrameTime = 1.0f / 60.0f;

  explicit MonsterWorld(std::uint64_t seed = 1, const std::string& contentDir = ShippedContentDir())
      : random(seed) {
    world = std::make_unique<World>();
    World& w = *world;
    InstallEngineSystems(w);
    w.SetService<PrefsStore>(prefs.get());
    w.SetService<Random>(&random);
    w.System<Screen>().SetSize(1280, 720);
    RegisterAllTypes(types);
    types.AddComponent<HelicopterStandIn>();
    content = std::make_unique<Content>(w, types, contentDir);
  }
  ~MonsterWorld() {
    content.reset();
    world.reset();
  }

  // Loads a scene given as JSON (written in memory under `path`); throws with the problems if it has any.
  Scene& Load(const nlohmann::json& scene, const std::string& path = "scenes/test/Arena.scene.json") {
    content->Files().SetInMemory(path, scene.dump(2));
    return LoadFile(path);
  }
  Scene& LoadFile(const std::string& path) {
    auto op = content->Scenes().LoadSceneNow(path);
    if (!op.GetScene()) {
      std::string lines;
      for (auto& p : op.Problems().Items()) lines += p.ToString() + "\n";
      throw std::runtime_error("scene did not load:\n" + lines);
    }
    return *op.GetScene();
  }

  // A shipped template built at run time, as spawning code does: no scene check stands in its way.
  SceneObject& Spawn(const std::string& kind, const std::string& name, const glm::vec3& position) {
    ContentProblems problems;
    auto t = content->Assets().LoadTemplate("templates/monsters/" + kind + ".template.json", problems);
    if (!t) throw std::runtime_error("template did not load: " + kind);
    SceneObject& o = t->Build(*world, nullptr);
    o.SetName(name);
    o.SetPosition(position);
    return o;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(FrameTime);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / FrameTime + 0.5f)); }
  double Time() const { return world->Time().time; }

  SceneObject& Object(const std::string& name) const {
    SceneObject* o = world->FindObjectByName(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  template <class T>
  T& Get(const std::string& name) const {
    T* c = Object(name).GetComponent<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
  }

  // --- scene pieces ---
  static nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
  // A flat floor on the Ground layer, the way the levels lay theirs.
  static nlohmann::json Ground(float size = 200) {
    return {{"name", "Ground"},
            {"layer", "Ground"},
            {"transform", {{"scale", {size, 1, size}}}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"center", {0, -0.5, 0}}}}}}}};
  }
  // The stand-in hovers at `position`; `height` is the flight height it reports.
  static nlohmann::json Helicopter(const glm::vec3& position, float height, const std::string& id = "heli") {
    return {{"id", id},
            {"name", "Helicopter"},
            {"layer", "Helicopter"},
            {"transform", {{"position", Vec(position)}}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.8}}}},
              {{"type", "HelicopterStandIn"}, {"fields", {{"height", height}}}}}}};
  }
  static nlohmann::json Waypoint(const std::string& id, const glm::vec3& position) {
    return {{"id", id}, {"name", id}, {"transform", {{"position", Vec(position)}}}};
  }
  // A shipped monster template placed with its helicopter (and optionally more overrides).
  static nlohmann::json Place(const std::string& kind, const std::string& name, const glm::vec3& position,
                              float yaw = 0, const std::string& helicopter = "#heli",
                              nlohmann::json overrides = nlohmann::json::object()) {
    if (!helicopter.empty()) overrides["Monster"]["fields"]["_helicopter"] = helicopter;
    nlohmann::json o = {{"template", "templates/monsters/" + kind + ".template.json"},
                        {"id", name},
                        {"name", name},
                        {"transform", {{"position", Vec(position)}, {"rotation", {0, yaw, 0}}}}};
    if (!overrides.empty()) o["overrides"] = std::move(overrides);
    return o;
  }
  // A pond on the Water layer whose surface lies at the height of `position`.
  static nlohmann::json Water(const glm::vec3& position, const glm::vec3& scale) {
    return {{"name", "Water"},
            {"layer", "Water"},
            {"transform", {{"position", Vec(position)}, {"scale", Vec(scale)}}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"center", {0, -0.5, 0}}}}}}}};
  }
  // A spawner that brings its child `monster` (authored with the id `monsterId`) back `seconds` after it
  // dies, where the spawner stands.
  static nlohmann::json Spawner(const std::string& id, const glm::vec3& position, float yaw, float seconds,
                                const std::string& monsterId, nlohmann::json monster) {
    return {
        {"id", id},
        {"name", id},
        {"transform", {{"position", Vec(position)}, {"rotation", {0, yaw, 0}}}},
        {"components",
         {{{"type", "MonsterSpawner"}, {"fields", {{"_duration", seconds}, {"_monster", "#" + monsterId}}}}}},
        {"children", {std::move(monster)}}};
  }
  // The canvas whose timers count down the spawners named by reference ("#spawner").
  static nlohmann::json SpawnerTimers(nlohmann::json spawners) {
    return {{"name", "Canvas"},
            {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
            {"children",
             {{{"name", "Timers"},
               {"components",
                {{{"type", "RectTransform"}},
                 {{"type", "TimersHolder"},
                  {"fields",
                   {{"_timerTemplate", "templates/monsters/SpawnerLabel.template.json"},
                    {"_spawners", std::move(spawners)}}}}}}}}}};
  }
  static nlohmann::json SceneOf(nlohmann::json objects) { return {{"objects", std::move(objects)}}; }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  Random random;
  TypeRegistry types;
  std::unique_ptr<World> world;
  std::unique_ptr<Content> content;  // goes before the world
};

}  // namespace skyrend::testing
