#pragma once
// The shipped helicopter in a small level of the shipped economy pieces: a flat floor, a stick the test
// holds, the helicopter template and whatever a test adds (walkers standing on their own waypoint, boxes).
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EconomyScene.h"
#include "EconomyWorld.h"
#include "StandInProbes.h"
#include "helicopter/Helicopter.h"
#include "helicopter/HelicopterMovement.h"
#include "helicopter/Resource.h"
#include "helicopter/Wallet.h"
#include "monsters/Monster.h"
#include "platform/scene/Behaviour.h"

namespace skyrend::testing {

class HelicopterWorld : public EconomyWorld {
 protected:
  using json = nlohmann::json;
  static constexpr const char* ScenePath = "scenes/tests/Helicopter.scene.json";

  HelicopterWorld() { types.AddComponent<StickProbe>(); }

  static json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }
  // A walker that stands on its own waypoint; it attacks only when told the helicopter.
  static std::vector<json> Walker(const std::string& name, const glm::vec3& at, bool attacks = false,
                                  json monsterFields = json::object()) {
    json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#" + name + "Post"}}}}}}};
    if (attacks) monsterFields["_helicopter"] = "#heli";
    if (!monsterFields.empty()) overrides["Monster"]["fields"] = monsterFields;
    return {{{"id", name + "Post"}, {"name", name + "Post"}, {"transform", {{"position", Vec(at)}}}},
            {{"template", "templates/monsters/Walker.template.json"},
             {"id", name},
             {"name", name},
             {"transform", {{"position", Vec(at)}}},
             {"overrides", overrides}}};
  }
  static json Box(const std::string& name, const glm::vec3& at) {
    return {{"template", "templates/pickups/Resource.template.json"},
            {"name", name},
            {"transform", {{"position", Vec(at)}}}};
  }

  // The helicopter starts at `start` (its ground reference); `heliFields` are laid over its template's.
  void Load(const glm::vec3& start, const std::vector<json>& extra = {}, json heliFields = json::object(),
            bool floor = true) {
    json scene = json::parse(EconomyScene());
    json& objects = scene["objects"];
    if (floor)
      objects.push_back(
          {{"name", "Floor"},
           {"layer", "Ground"},
           {"transform", {{"scale", {200, 1, 200}}}},
           {"components", {{{"type", "BoxCollider"}, {"fields", {{"center", {0, -0.5, 0}}}}}}}});
    objects.push_back({{"id", "stick"}, {"name", "Stick"}, {"components", {{{"type", "StickProbe"}}}}});
    json overrides = {{"HelicopterMovement", {{"fields", {{"_input", "#stick:StickProbe"}}}}}};
    if (!heliFields.empty()) overrides["Helicopter"]["fields"] = heliFields;
    objects.push_back({{"template", "templates/helicopter/Helicopter.template.json"},
                       {"id", "heli"},
                       {"name", "Helicopter"},
                       {"transform", {{"position", Vec(start)}}},
                       {"overrides", overrides}});
    for (const json& o : extra) objects.push_back(o);
    File(ScenePath, scene.dump(2));
    LoadScene(ScenePath);
    heli = &Get<Helicopter>("Helicopter");
  }

  HelicopterMovement& Movement() const { return *heli->Owner().GetComponent<HelicopterMovement>(); }
  void Stick(glm::vec2 direction) { Get<StickProbe>("Stick").direction = direction; }
  // Puts the helicopter somewhere else at once (it stays there while it has not taken off).
  void Teleport(const glm::vec3& at) {
    heli->Owner().SetPosition(at);
    Frames(2);  // sure to hold a physics step, which brings the trigger calls
  }
  // A new world for the next case of a table, made as the fixture made the first.
  void Fresh() {
    heli = nullptr;
    NewWorld();
  }
  std::vector<Resource*> Boxes() const { return world->FindObjectsOfType<Resource>(); }
  Wallet& TheWallet() const { return Get<Wallet>("WalletCounter"); }

  Helicopter* heli = nullptr;
};

}  // namespace skyrend::testing
