/*
 * Binds the joint's stored settings to named content fields and checks the two axes. The fields
 * point straight at the members and bypass the setters, so a value written through them reaches
 * the physics at the next Rebuild.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/content/AccessorField.h"
#include "platform/physics/Rigidbody.h"

namespace skyrend {

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
  // The limits record (CharacterJointLimits) checks its own angles.
  type.Field("connectedBody", &CharacterJoint::_connectedBody)
      .Field("anchor", &CharacterJoint::_anchor)
      .Field("connectedAnchor", &CharacterJoint::_connectedAnchor)
      .Field("autoConfigureConnectedAnchor", &CharacterJoint::_autoConfigureConnectedAnchor)
      .Field("axis", &CharacterJoint::_axis)
      .Field("swingAxis", &CharacterJoint::_swingAxis)
      .Field("limits", &CharacterJoint::_limits)
      .Field("enableCollision", &CharacterJoint::_enableCollision)
      .Check([](const CharacterJoint& j, CheckContext& c) {
        // A zero vector gives the joint frame no direction. The comparison is exact, so (0, 0.001,
        // 0) passes.
        if (j._axis == glm::vec3(0.0f)) c.Problem("axis", "must not be zero");
        if (j._swingAxis == glm::vec3(0.0f)) c.Problem("swingAxis", "must not be zero");
      });
}

}  // namespace skyrend
