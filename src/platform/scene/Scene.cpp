/*
 * Derives a scene's short name from its path and removes root objects while keeping the order of
 * the rest.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace skyrend {

Scene::Scene(int handle, std::string path) : _handle(handle), _path(std::move(path)) {
  auto slash = _path.find_last_of('/');
  std::string file = slash == std::string::npos ? _path : _path.substr(slash + 1);
  // Cuts at the first dot, so "a/Hub.v2.json" gives "Hub".
  auto dot = file.find('.');
  _name = dot == std::string::npos ? file : file.substr(0, dot);
}

void Scene::RemoveRoot(SceneObject* o) {
  auto it = std::find(_roots.begin(), _roots.end(), o);
  if (it != _roots.end()) _roots.erase(it);
}

}  // namespace skyrend
