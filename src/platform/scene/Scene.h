#pragma once
// A loaded scene: its path (the same string a scene reference stores), its root objects in order.
#include <string>
#include <vector>

namespace skyrend {

class SceneObject;

class Scene {
 public:
  Scene(int handle, std::string path);

  const std::string& Path() const { return _path; }
  // The file name without folders and extension ("Level1" for "scenes/Level1.scene.json").
  const std::string& Name() const { return _name; }
  int Handle() const { return _handle; }
  bool IsLoaded() const { return _loaded; }
  const std::vector<SceneObject*>& RootObjects() const { return _roots; }
  int RootCount() const { return static_cast<int>(_roots.size()); }

 private:
  friend class World;
  friend class SceneObject;
  void AddRoot(SceneObject* o) { _roots.push_back(o); }
  void RemoveRoot(SceneObject* o);

  int _handle;
  std::string _path;
  std::string _name;
  bool _loaded = true;
  std::vector<SceneObject*> _roots;
};

}  // namespace skyrend
