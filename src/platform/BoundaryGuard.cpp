#include "platform/BoundaryGuard.h"

#include "platform/Log.h"

namespace skyrend {

void ReportBoundaryError(const BoundarySite& site, std::string_view what) {
  // Logging must not throw out of a noexcept guard: a failing sink loses the line, not the frame.
  try {
    if (site.typeName.empty() && site.objectName.empty())
      Log::Error("{} failed: {}", site.hook, what);
    else if (site.typeName.empty())
      Log::Error("{} of '{}' failed: {}", site.hook, site.objectName, what);
    else
      Log::Error("{} of {} '{}' failed: {}", site.hook, site.typeName, site.objectName, what);
  } catch (...) {
  }
}

}  // namespace skyrend
