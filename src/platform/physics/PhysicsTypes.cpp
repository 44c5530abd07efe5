/*
 * Registers the physics enums, joint limit records and components under the names content uses,
 * along with the range checks for joint limits. The checks work at two levels: JointLimit tests
 * what holds for a limit in any role, and CharacterJointLimits tests the angles, whose range
 * depends on whether the limit is a twist or a swing.
 */
#include "platform/physics/PhysicsTypes.h"

#include <cmath>

#include "platform/content/CheckContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace skyrend {

void RegisterPhysicsTypes(TypeRegistry& types) {
  // The registered name can differ from the C++ type, as it does here, so renaming the type leaves
  // content readable while changing the string does not.
  types.AddEnum<CapsuleAxis>("CapsuleDirection",
                             {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  types.AddEnum<CollisionDetection>("CollisionDetectionMode",
                                    {{"Discrete", CollisionDetection::Discrete},
                                     {"Continuous", CollisionDetection::Continuous},
                                     {"ContinuousSpeculative", CollisionDetection::ContinuousSpeculative}});
  // Single axes first: a mask is written back as the single axes it holds.
  types.AddEnum<BodyConstraints>("RigidbodyConstraints", {{"FreezePositionX", FreezePositionX},
                                                          {"FreezePositionY", FreezePositionY},
                                                          {"FreezePositionZ", FreezePositionZ},
                                                          {"FreezeRotationX", FreezeRotationX},
                                                          {"FreezeRotationY", FreezeRotationY},
                                                          {"FreezeRotationZ", FreezeRotationZ},
                                                          {"FreezePosition", FreezePosition},
                                                          {"FreezeRotation", FreezeRotation},
                                                          {"FreezeAll", FreezeAll}});
  types.AddRecord<JointLimit>("JointLimit")
      .Field("angle", &JointLimit::angle)
      .Field("bounciness", &JointLimit::bounciness)
      .Field("contactDistance", &JointLimit::contactDistance)
      .Check([](const JointLimit& l, CheckContext& c) {
        // Written as a negated range so that NaN is reported as well: it fails both comparisons,
        // which makes the negation true. Both 0 and 1 pass.
        if (!(l.bounciness >= 0 && l.bounciness <= 1)) c.Problem("bounciness", "must be from 0 to 1");
        if (l.contactDistance < 0) c.Problem("contactDistance", "must be at least 0");
      });
  types.AddRecord<CharacterJointLimits>("CharacterJointLimits")
      .Field("lowTwist", &CharacterJointLimits::lowTwist)
      .Field("highTwist", &CharacterJointLimits::highTwist)
      .Field("swing1", &CharacterJointLimits::swing1)
      .Field("swing2", &CharacterJointLimits::swing2)
      .Check([](const CharacterJointLimits& l, CheckContext& c) {
        // Twist angles may be negative. Exactly -177 and 177 pass, while 178 is reported.
        if (std::fabs(l.lowTwist.angle) > 177) c.Problem("lowTwist.angle", "must be from -177 to 177");
        if (std::fabs(l.highTwist.angle) > 177) c.Problem("highTwist.angle", "must be from -177 to 177");
        // Equal angles are accepted: low 20 with high 20 passes, low 20 with high 10 is reported
        // on the high side.
        if (l.highTwist.angle < l.lowTwist.angle) c.Problem("highTwist.angle", "must not be below lowTwist");
        // Swings start at 0, unlike twists, so -5 is a problem here but a valid twist. The negated
        // form catches NaN too.
        if (!(l.swing1.angle >= 0 && l.swing1.angle <= 177))
          c.Problem("swing1.angle", "must be from 0 to 177");
        if (!(l.swing2.angle >= 0 && l.swing2.angle <= 177))
          c.Problem("swing2.angle", "must be from 0 to 177");
      });

  // The four shapes are registered together with Collider; the body and the joint are registered
  // alone.
  types.AddComponent<BoxCollider, Collider>();
  types.AddComponent<SphereCollider, Collider>();
  types.AddComponent<CapsuleCollider, Collider>();
  types.AddComponent<MeshCollider, Collider>();
  types.AddComponent<Rigidbody>();
  types.AddComponent<CharacterJoint>();
}

}  // namespace skyrend
