#pragma once
// Tags an object's static geometry (and its children's) for the navigation bake: an area type, or left out.
#include "platform/nav/NavAreas.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class NavMeshArea : public Component {
 public:
  SKYREND_COMPONENT_NAME(NavMeshArea)
  int Area() const { return _area; }
  void SetArea(int area) { _area = area; }
  bool IgnoreFromBuild() const { return _ignoreFromBuild; }
  void SetIgnoreFromBuild(bool ignore) { _ignoreFromBuild = ignore; }

  static void Describe(TypeBuilder<NavMeshArea>& type);

 private:
  int _area = NavAreas::Walkable;
  bool _ignoreFromBuild = false;
};

}  // namespace skyrend
