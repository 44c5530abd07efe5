#pragma once
// Something the world can instantiate: an authored hierarchy (content files) or one built in code.
// Build creates the hierarchy under `parent` (or as a root) without running any lifecycle hook; the World
// wakes the whole hierarchy once it is complete and placed.
#include <functional>
#include <string>

namespace skyrend {

class SceneObject;
class World;

class Template {
 public:
  virtual ~Template() = default;
  virtual SceneObject& Build(World& world, SceneObject* parent) const = 0;
  virtual const std::string& TemplateName() const = 0;
};

// A template whose hierarchy is made by a function (tests, code-built objects).
class FunctionTemplate : public Template {
 public:
  using Builder = std::function<SceneObject&(World&, SceneObject* parent)>;
  FunctionTemplate(std::string name, Builder builder)
      : _name(std::move(name)), _builder(std::move(builder)) {}
  SceneObject& Build(World& world, SceneObject* parent) const override { return _builder(world, parent); }
  const std::string& TemplateName() const override { return _name; }

 private:
  std::string _name;
  Builder _builder;
};

}  // namespace skyrend
