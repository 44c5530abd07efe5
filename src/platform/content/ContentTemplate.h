#pragma once
// A template read from a content file (templates/....template.json). Instantiating it builds a fresh copy of
// its objects whose references point into the copy. The AssetCache loads each template file once.
#include <memory>
#include <string>

#include "platform/scene/Template.h"

namespace skyrend {

class CompiledHierarchy;

class ContentTemplate final : public Template {
 public:
  explicit ContentTemplate(std::string path);
  ~ContentTemplate() override;

  SceneObject& Build(World& world, SceneObject* parent) const override;
  const std::string& TemplateName() const override { return _path; }

  // None while the file is being read, after it failed, and once its cache is gone.
  const CompiledHierarchy* Hierarchy() const { return _hierarchy.get(); }
  bool IsReady() const { return _hierarchy != nullptr; }

 private:
  friend class AssetCache;
  std::string _path;
  std::unique_ptr<CompiledHierarchy> _hierarchy;
};

}  // namespace skyrend
