/*
 * Turns a progression status into lower-case text; a cast number matching no enumerator falls
 * through to "unknown".
 */
#include "platform/analytics/ProgressionStatus.h"

namespace skyrend {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

}  // namespace skyrend
