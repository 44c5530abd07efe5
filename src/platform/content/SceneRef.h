#pragma once
// An authored reference to a scene: its path inside content/, the same string the loaded scene reports as its
// path ("scenes/levels/Level01.scene.json").
#include <string>

namespace skyrend {

class SceneRef {
 public:
  SceneRef() = default;
  explicit SceneRef(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const { return _path; }
  bool Empty() const { return _path.empty(); }
  bool operator==(const SceneRef&) const = default;

 private:
  std::string _path;
};

}  // namespace skyrend
