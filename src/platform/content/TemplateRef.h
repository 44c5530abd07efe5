#pragma once
// An authored reference to a template (fields named ...Template). Templates are shared: every reference keeps
// the one loaded copy alive, so a reference never dangles.
#include <memory>
#include <string>

#include "platform/Errors.h"
#include "platform/scene/Template.h"

namespace skyrend {

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::shared_ptr<const Template> t) : _template(std::move(t)) {}  // NOLINT: implicit on purpose

  const Template* Get() const { return _template.get(); }
  const Template& Ref() const {
    if (!_template) throw MissingReferenceError("the template reference is not set");
    return *_template;
  }
  const Template& operator*() const { return Ref(); }
  const Template* operator->() const { return &Ref(); }
  explicit operator bool() const { return _template != nullptr; }
  bool operator==(const TemplateRef& o) const { return _template == o._template; }
  const std::shared_ptr<const Template>& Shared() const { return _template; }

 private:
  std::shared_ptr<const Template> _template;
};

}  // namespace skyrend
