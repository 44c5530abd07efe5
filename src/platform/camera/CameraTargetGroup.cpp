/*
 * Holds weighted members and derives a bounding sphere from them on demand: Position gives the
 * centre, and Radius measures from that centre. UsableWeight decides for all these calculations
 * which members count, so they agree on when the group is empty.
 */
#include "platform/camera/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Errors.h"
#include "platform/content/AccessorField.h"

namespace skyrend {

namespace {
// A result above 0 also means the object exists, which is why callers may dereference it after
// testing the weight.
float UsableWeight(const CameraTargetGroup::Member& m) {
  return m.object && std::isfinite(m.weight) && m.weight > 0.0f ? m.weight : 0.0f;
}
}  // namespace

void CameraTargetGroup::CheckIndex(int index) const {
  // Negative values are refused here, before the callers cast the index to an unsigned type.
  if (index < 0 || index >= MemberCount())
    throw IndexOutOfRangeError("target group member index out of range");
}

const CameraTargetGroup::Member& CameraTargetGroup::GetMember(int index) const {
  CheckIndex(index);
  return _members[static_cast<size_t>(index)];
}

void CameraTargetGroup::SetMember(int index, const Member& member) {
  CheckIndex(index);
  _members[static_cast<size_t>(index)] = member;
}

void CameraTargetGroup::RemoveMemberAt(int index) {
  CheckIndex(index);
  // Later members move down by one, so indexes held by callers shift.
  _members.erase(_members.begin() + index);
}

void CameraTargetGroup::AddMember(SceneObject* object, float weight, float radius) {
  if (!object) throw ArgumentNullError("object");
  _members.push_back({Handle<SceneObject>(object), weight, radius});
}

void CameraTargetGroup::RemoveMember(const SceneObject* object) {
  int index = FindMember(object);
  if (index >= 0) RemoveMemberAt(index);
}

int CameraTargetGroup::FindMember(const SceneObject* object) const {
  // The null test keeps a null search from matching a member whose handle is empty.
  for (size_t i = 0; i < _members.size(); ++i)
    if (object && _members[i].object.Get() == object) return static_cast<int>(i);
  return -1;
}

void CameraTargetGroup::Truncate(int count) {
  if (count < 0) count = 0;
  // Only ever shrinks the list; a larger count would otherwise append default members.
  if (static_cast<size_t>(count) < _members.size()) _members.resize(static_cast<size_t>(count));
}

bool CameraTargetGroup::IsEmpty() const {
  return std::none_of(_members.begin(), _members.end(),
                      [](const Member& m) { return UsableWeight(m) > 0.0f; });
}

glm::vec3 CameraTargetGroup::Position() const {
  glm::vec3 sum(0.0f);
  float total = 0.0f;
  for (const Member& m : _members) {
    float w = UsableWeight(m);
    if (w <= 0.0f) continue;
    // Weights 3 and 1 at x = 0 and x = 8 give 8 / 4 = 2.
    sum += m.object->Position() * w;
    total += w;
  }
  return total > 0.0f ? sum / total : Owner().Position();
}

float CameraTargetGroup::Radius() const {
  float heaviest = 0.0f;
  for (const Member& m : _members) heaviest = std::max(heaviest, UsableWeight(m));
  if (heaviest <= 0.0f) return 0.0f;
  const glm::vec3 centre = Position();
  float radius = 0.0f;
  for (const Member& m : _members) {
    float w = UsableWeight(m);
    if (w <= 0.0f) continue;
    float reach = glm::distance(centre, m.object->Position()) + std::max(0.0f, m.radius);
    // Continuing that example with member radii 0 and 3, the reaches are 2 and 6 + 3 = 9. Scaled
    // by 1 and 1/3 they become 2 and 3, so the radius is 3.
    radius = std::max(radius, reach * (w / heaviest));
  }
  return radius;
}

void CameraTargetGroup::Describe(TypeBuilder<CameraTargetGroup>& type) {
  // Each member is a CameraTargetGroupMember record.
  type.Field("members", &CameraTargetGroup::_members);
}

}  // namespace skyrend
