/*
 * Describes the offset as a field, without any check on its values.
 */
#include "platform/camera/CameraFollowOffset.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void CameraFollowOffset::Describe(TypeBuilder<CameraFollowOffset>& type) {
  type.Field("offset", &CameraFollowOffset::_offset);
}

}  // namespace skyrend
