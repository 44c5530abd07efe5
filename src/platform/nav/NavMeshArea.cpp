/*
 * Publishes an object's area number and its bake exclusion flag as content fields, and reports a
 * number outside the known areas.
 */
#include "platform/nav/NavMeshArea.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void NavMeshArea::Describe(TypeBuilder<NavMeshArea>& type) {
  type.Field("area", &NavMeshArea::_area)
      .Field("ignoreFromBuild", &NavMeshArea::_ignoreFromBuild)
      .Check([](const NavMeshArea& a, CheckContext& c) {
        if (a._area < 0 || a._area >= NavAreas::Count) c.Problem("area", "areas go from 0 to 31");
      });
}

}  // namespace skyrend
