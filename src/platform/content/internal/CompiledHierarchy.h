#pragma once
// A scene's or template's objects as read and checked from content, ready to be built any number of times.
// Plain field values sit in prototype components (made once, attached to nothing) and are copied into each
// built component; fields that name objects of the same file keep their authored JSON and are resolved
// against the objects just built, so the references of every copy point into that copy.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/scene/Component.h"

namespace skyrend {

class ContentTemplate;
class FieldInfo;
class SceneObject;
class TypeInfo;
class TypeRegistry;
class World;

struct DeferredField {
  const FieldInfo* field = nullptr;
  nlohmann::json value;
};

struct CompiledNode;

struct CompiledComponent {
  const TypeInfo* type = nullptr;
  std::unique_ptr<Component> prototype;
  bool enabled = true;
  std::vector<const FieldInfo*> plainFields;  // authored; copied from the prototype
  std::vector<DeferredField> refFields;       // authored; resolved against the built objects
};

// New values for a component inside a placed template ("overrides": {"Body:Renderer": {...}}).
struct CompiledOverride {
  std::string childPath;  // empty: the placed template's root
  const TypeInfo* type = nullptr;
  int index = 0;
  std::unique_ptr<Component> scratch;       // holds the overriding plain values
  const CompiledComponent* base = nullptr;  // the overridden component in the placed template
  const CompiledNode* baseNode = nullptr;   // and the object that holds it
  std::optional<bool> enabled;
  std::vector<const FieldInfo*> plainFields;
  std::vector<DeferredField> refFields;
};

struct CompiledNode {
  // Unset values keep the object's defaults, or for a placed template the template root's own values.
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
  std::vector<CompiledComponent> components;
  std::vector<int> children;
  // Set when this node places another template (its root stands here).
  std::shared_ptr<const ContentTemplate> instanceOf;
  std::vector<CompiledOverride> overrides;
};

class CompiledHierarchy {
 public:
  CompiledHierarchy(std::string file, const TypeRegistry& types) : _file(std::move(file)), _types(&types) {}
  ~CompiledHierarchy();
  CompiledHierarchy(const CompiledHierarchy&) = delete;
  CompiledHierarchy& operator=(const CompiledHierarchy&) = delete;

  const std::string& File() const { return _file; }
  const TypeRegistry& Types() const { return *_types; }

  std::vector<CompiledNode> nodes;
  std::vector<int> roots;
  std::map<std::string, int, std::less<>> ids;  // -1: the object had problems (already reported)
  std::string navigation;                       // scenes: the navigation bake that goes with the scene
  int objectCount = 0;                          // objects one build makes, placed templates included
  int depth = 0;                                // deepest object, placed templates included

  // Builds every root (scenes) or the single root (templates) under `parent`, references resolved. Nothing is
  // woken: call inside a World::BuildScope and wake the roots afterwards.
  void BuildRoots(World& world, SceneObject* parent, std::vector<SceneObject*>& out) const;
  SceneObject& BuildRoot(World& world, SceneObject* parent) const;

  // The node as content sees it: a node that places a template stands for that template's root.
  std::pair<const CompiledHierarchy*, int> Concrete(int node) const;
  std::string EffectiveName(int node) const;

 private:
  struct BuildState;
  SceneObject* BuildNode(World& world, int index, SceneObject* parent, BuildState& state) const;
  void ResolveReferences(BuildState& state) const;

  std::string _file;
  const TypeRegistry* _types;
};

}  // namespace skyrend
