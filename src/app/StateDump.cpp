#include "app/StateDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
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
}  // namespace

bool WriteStateDump(World& world, PrefsStore& prefs, long long framesRun, const std::string& path,
                    std::string* error) {
  nlohmann::ordered_json out;
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const PrefsEntry& e : prefs.Entries()) {
    if (const int* i = std::get_if<int>(&e.value))
      p[e.key] = *i;
    else
      p[e.key] = std::get<std::string>(e.value);
  }
  out["prefs"] = p;
  out["frames"] = framesRun;
  out["gameTime"] = world.Time().time;
  nlohmann::json scenes = nlohmann::json::array();
  scenes.push_back(DumpScene(world.PersistentScene()));
  for (Scene* s : world.LoadedScenes()) scenes.push_back(DumpScene(*s));
  out["scenes"] = scenes;

  std::ofstream f(path, std::ios::trunc);
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  f << out.dump(2) << '\n';
  f.close();
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace skyrend
