/*
 * Builds a template's objects from its compiled hierarchy, and throws when there is none.
 */
#include "platform/content/ContentTemplate.h"

#include "platform/Errors.h"
#include "platform/content/internal/CompiledHierarchy.h"

namespace skyrend {

ContentTemplate::ContentTemplate(std::string path) : _path(std::move(path)) {}

// Defined here because unique_ptr needs the complete CompiledHierarchy to delete it, and the
// header only declares that class.
ContentTemplate::~ContentTemplate() = default;

SceneObject& ContentTemplate::Build(World& world, SceneObject* parent) const {
  if (!_hierarchy)
    throw InvalidOperationError(std::string("template '") + _path + "' is not loaded (it has problems)");
  return _hierarchy->BuildRoot(world, parent);
}

}  // namespace skyrend
