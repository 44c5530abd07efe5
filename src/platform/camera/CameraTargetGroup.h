#pragma once
// A framing group: members with a weight and a radius. The group's position is the weighted centre of its
// members and its radius reaches round every member's sphere, each scaled by its weight relative to the
// heaviest member, so a member fading in or out by weight moves the framing smoothly. Members whose object
// is gone, or whose weight is not above 0, do not count; with none left the group stands at its own
// object's position with radius 0. A virtual camera following the group frames that sphere.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CameraTargetGroup final : public Component {
 public:
  struct Member {
    Handle<SceneObject> object;
    float weight = 1.0f;
    float radius = 0.0f;
  };
  SKYREND_COMPONENT_NAME(CameraTargetGroup)

  int MemberCount() const { return static_cast<int>(_members.size()); }
  const std::vector<Member>& Members() const { return _members; }
  // Throw IndexOutOfRangeError outside [0, MemberCount).
  const Member& GetMember(int index) const;
  void SetMember(int index, const Member& member);
  void RemoveMemberAt(int index);
  // Throws ArgumentNullError("object") for null.
  void AddMember(SceneObject* object, float weight, float radius);
  // The first member with that object; nothing when there is none.
  void RemoveMember(const SceneObject* object);
  // Index of the first member with that object, or -1.
  int FindMember(const SceneObject* object) const;
  // Keeps the first `count` members.
  void Truncate(int count);

  bool IsEmpty() const;
  glm::vec3 Position() const;
  float Radius() const;

  static void Describe(TypeBuilder<CameraTargetGroup>& type);

 private:
  void CheckIndex(int index) const;
  std::vector<Member> _members;
};

}  // namespace skyrend
