#pragma once
// Scene pieces for the arena tests: walkers that stand still on their own waypoint, and the shipped
// templates of the arena pieces placed with overrides.
#include <string>

#include "../monsters/MonsterWorld.h"

namespace skyrend::testing {

inline nlohmann::json StandingWalker(const std::string& name, const glm::vec3& at, float maxHP = 100) {
  const std::string wp = name + "-wp";
  nlohmann::json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#" + wp}}}}}},
                              {"Monster", {{"fields", {{"_maxHP", maxHP}}}}}};
  return MonsterWorld::Place("Walker", name, at, 0, "#heli", overrides);
}

inline nlohmann::json WaypointFor(const std::string& name, const glm::vec3& at) {
  return MonsterWorld::Waypoint(name + "-wp", at);
}

inline nlohmann::json PlaceWorld(const std::string& kind, const std::string& name, const glm::vec3& at,
                                 nlohmann::json overrides = nlohmann::json::object()) {
  nlohmann::json o = {{"template", "templates/world/" + kind + ".template.json"},
                      {"id", name},
                      {"name", name},
                      {"transform", {{"position", MonsterWorld::Vec(at)}}}};
  if (!overrides.empty()) o["overrides"] = std::move(overrides);
  return o;
}

// A helicopter far off, so that no monster attacks.
inline nlohmann::json FarHelicopter() {
  return MonsterWorld::Helicopter({80, 30, 80}, 30);
}

}  // namespace skyrend::testing
