#pragma once
// Reads a scene file ({"objects": [...], "navigation": ...}) or a template file (one object) into a
// CompiledHierarchy, reporting every problem with its JSON path. References to objects of the file are
// checked once all of its objects are known; then each component's own checks run.
//
// An object:   {"id", "name", "active", "layer", "transform": {"position", "rotation", "scale"},
//               "components": [{"type", "enabled", "fields": {...}}], "children": [...]}
// A placed template: {"template": path, "id", "name", "active", "layer", "transform",
//                     "overrides": {"Type": {"fields": {...}}, "Child/Path:Type[1]": {"enabled": false}}}
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/content/CheckContext.h"
#include "platform/content/internal/CompiledHierarchy.h"
#include "platform/content/internal/JsonPath.h"
#include "platform/content/internal/LocalRefs.h"

namespace skyrend {

class ReadContext;
class TypeInfo;

class HierarchyCompiler final : public LocalRefs {
 public:
  // Limits that keep a hostile or broken file from exhausting the stack or memory.
  static constexpr int MaxNesting = 64;
  static constexpr int MaxDepth = 128;
  static constexpr int MaxObjects = 100000;

  explicit HierarchyCompiler(ReadContext& ctx);

  // Both return the hierarchy even when problems were found; the caller decides by the problem count.
  std::unique_ptr<CompiledHierarchy> CompileScene(const nlohmann::json& doc);
  std::unique_ptr<CompiledHierarchy> CompileTemplate(const nlohmann::json& doc);

  bool Resolve(const LocalRef& ref, ReadContext& ctx, ResolvedTarget& out) override;

 private:
  struct Target {
    int node = -1;
    int component = -1;  // or
    int override = -1;
  };
  struct Deferred {
    Target target;
    const FieldInfo* field;
    const nlohmann::json* value;
    JsonPath path;
  };
  struct CheckItem {
    Target target;
    JsonPath path;
  };

  int CompileNode(const nlohmann::json& j, int nesting);
  int CompilePlacedTemplate(const nlohmann::json& j);
  bool ReadCommonKey(const std::string& key, const nlohmann::json& value, int node);
  void ReadTransform(const nlohmann::json& j, int node);
  void RegisterId(const nlohmann::json& value, int node);
  void CompileComponent(const nlohmann::json& j, int node);
  void CompileOverride(const std::string& key, const nlohmann::json& j, int node);
  void ReadFields(const TypeInfo& type, void* owner, const nlohmann::json& fields, Target target,
                  std::vector<const FieldInfo*>& plain);
  bool FindInTemplate(int placedNode, const std::string& childPath,
                      std::pair<const CompiledHierarchy*, int>& out);
  void Finish();
  void Measure();
  const TypeInfo& TypeOf(Target t) const;
  void* OwnerOf(Target t) const;
  std::vector<DeferredField>& RefFieldsOf(Target t);
  CheckSubject SubjectOf(Target t) const;
  void CheckPlacement(const CompiledHierarchy& h, int node, const std::string& childPath,
                      const JsonPath& placement, std::set<std::string>& overridden);
  void RunPlacedChecks(const TypeInfo& type, const Component& c, const CheckSubject& subject);

  ReadContext& _ctx;
  std::unique_ptr<CompiledHierarchy> _h;
  std::vector<Deferred> _deferred;
  std::vector<CheckItem> _checks;
  std::map<std::string, std::string, std::less<>> _idPaths;
  std::vector<Component*> _prototypes;
  bool _scene = false;
  std::vector<std::pair<int, JsonPath>> _placements;  // the scene's placed templates and their paths
};

}  // namespace skyrend
