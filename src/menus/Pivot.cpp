/*
 * Moves the slot's child within the slot's own space, and reports a problem in the content check
 * when that child was not authored.
 */
#include "menus/Pivot.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void Pivot::SetOffset(const glm::vec3& offset) {
  _offset->SetLocalPosition(offset);
}

void Pivot::Describe(TypeBuilder<Pivot>& type) {
  type.Field("_offset", &Pivot::_offset).Check([](const Pivot&, CheckContext& c) {
    if (!c.Authored("_offset")) c.Problem("_offset", "a slot needs the child that carries its monster");
  });
}

}  // namespace skyrend
