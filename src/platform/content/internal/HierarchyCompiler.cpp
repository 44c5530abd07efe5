/*
 * Compiles the JSON of a scene or template into a CompiledHierarchy, a flat list of nodes that
 * name their children by index. The walk over the JSON creates nodes, registers ids, builds
 * detached prototypes and reads plain fields, and it queues fields with local references and the
 * checks. Finish then works off the queues, when every id is known: references first, then checks
 * on the filled objects, then placed templates and the size limits. Problems go to the ReadContext
 * and the walk carries on where it can, so a returned hierarchy may be partial. Use one instance
 * per document, as the queues and ids are not reset between calls.
 */
#include "platform/content/internal/HierarchyCompiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "platform/content/CheckContext.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/internal/ExternalRefs.h"
#include "platform/content/internal/FieldCodec.h"
#include "platform/content/internal/ReadContext.h"

namespace skyrend {

using content_detail::ExpectedGot;
using nlohmann::json;

namespace {
// These lists appear in messages only. Keep them in step with the keys handled in ReadCommonKey,
// CompileNode and CompilePlacedTemplate.
const char* const NodeKeys = "id, name, active, layer, transform, components, children";
const char* const PlacedKeys = "template, id, name, active, layer, transform, overrides";
}  // namespace

HierarchyCompiler::HierarchyCompiler(ReadContext& ctx) : _ctx(ctx) {}

std::unique_ptr<CompiledHierarchy> HierarchyCompiler::CompileScene(const json& doc) {
  // Set before any node is compiled: CompilePlacedTemplate reads it to record placements, and
  // Finish reads it to run the placed checks.
  _scene = true;
  _h = std::make_unique<CompiledHierarchy>(_ctx.File(), _ctx.Types());
  // Makes this object the one ReadLocalTarget reaches through ctx.Locals(), so reference fields
  // read in Finish end up in Resolve.
  _ctx.SetLocals(this);
  if (!doc.is_object()) {
    ExpectedGot(_ctx, "an object with \"objects\"", doc);
    return std::move(_h);
  }
  if (!doc.contains("objects")) _ctx.Problem("a scene needs \"objects\" (a list of its root objects)");
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    JsonPath::Scope scope(_ctx.Path(), it.key());
    if (it.key() == "objects") {
      if (!it.value().is_array()) {
        ExpectedGot(_ctx, "a list of objects", it.value());
        continue;
      }
      for (size_t i = 0; i < it.value().size(); ++i) {
        JsonPath::Scope item(_ctx.Path(), static_cast<int>(i));
        int root = CompileNode(it.value()[i], 1);
        // A root that failed has reported its problem and returned -1; leaving it out keeps roots
        // free of invalid indices.
        if (root >= 0) _h->roots.push_back(root);
      }
    } else if (it.key() == "navigation") {
      if (it.value().is_null()) continue;
      if (!it.value().is_string()) {
        ExpectedGot(_ctx, "the path of a navigation bake", it.value());
        continue;
      }
      // The path is kept only if FileAt accepts it; without an External, navigation stays unset.
      if (_ctx.External() && _ctx.External()->FileAt(it.value().get_ref<const std::string&>(), _ctx))
        _h->navigation = it.value().get<std::string>();
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (a scene has objects, navigation)");
    }
  }
  Finish();
  return std::move(_h);
}

// The document itself is the single root object, and that root may in turn be a placed template.
// Unlike CompileScene, this does not set _scene, which is what turns on the placed checks.
std::unique_ptr<CompiledHierarchy> HierarchyCompiler::CompileTemplate(const json& doc) {
  _h = std::make_unique<CompiledHierarchy>(_ctx.File(), _ctx.Types());
  _ctx.SetLocals(this);
  int root = CompileNode(doc, 1);
  if (root >= 0) _h->roots.push_back(root);
  Finish();
  return std::move(_h);
}

// Returns the index of the new node in _h->nodes, or -1 after a problem. nesting starts at 1 for a
// root and limits the recursion within this file; the depth including placed templates is tested
// in Measure.
int HierarchyCompiler::CompileNode(const json& j, int nesting) {
  if (!j.is_object()) {
    ExpectedGot(_ctx, "an object (a scene object)", j);
    return -1;
  }
  if (nesting > MaxNesting) {
    _ctx.Problem(fmt::format("objects are nested more than {} levels deep", MaxNesting));
    return -1;
  }
  if (j.contains("template")) return CompilePlacedTemplate(j);
  // The node is added before its children, so a parent has a lower index than its descendants. It
  // is addressed by index from here on, because the recursive calls append to nodes and a held
  // reference could be left dangling if the storage moves.
  const int index = static_cast<int>(_h->nodes.size());
  _h->nodes.emplace_back();
  // nlohmann::json objects iterate in sorted key order, not file order, so "children" is compiled
  // before "components" and "id". Nothing in this loop may count on the node's other keys having
  // been read.
  for (auto it = j.begin(); it != j.end(); ++it) {
    JsonPath::Scope scope(_ctx.Path(), it.key());
    if (ReadCommonKey(it.key(), it.value(), index)) continue;
    if (it.key() == "components") {
      if (!it.value().is_array()) {
        ExpectedGot(_ctx, "a list of components", it.value());
        continue;
      }
      for (size_t i = 0; i < it.value().size(); ++i) {
        JsonPath::Scope item(_ctx.Path(), static_cast<int>(i));
        CompileComponent(it.value()[i], index);
      }
    } else if (it.key() == "children") {
      if (!it.value().is_array()) {
        ExpectedGot(_ctx, "a list of objects", it.value());
        continue;
      }
      for (size_t i = 0; i < it.value().size(); ++i) {
        JsonPath::Scope item(_ctx.Path(), static_cast<int>(i));
        int child = CompileNode(it.value()[i], nesting + 1);
        if (child >= 0) _h->nodes[static_cast<size_t>(index)].children.push_back(child);
      }
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (an object has " + NodeKeys + ")");
    }
  }
  return index;
}

int HierarchyCompiler::CompilePlacedTemplate(const json& j) {
  std::shared_ptr<const ContentTemplate> placed;
  {
    // This scope closes before the other keys are read, so "template" does not remain in the path
    // of their problems.
    JsonPath::Scope scope(_ctx.Path(), "template");
    const json& path = j["template"];
    if (!path.is_string())
      ExpectedGot(_ctx, "the path of a template", path);
    else if (!_ctx.External())
      _ctx.Problem("internal: nothing loads templates here");
    else
      placed = _ctx.External()->TemplateAt(path.get_ref<const std::string&>(), _ctx, true);
  }
  // Without a hierarchy there is no node to build. The id is still noted as -1, which Resolve
  // takes as a failure already reported; emplace leaves an earlier registration of the same id
  // alone.
  if (!placed || !placed->Hierarchy()) {
    // References to it would only repeat the problem.
    if (auto id = j.find("id");
        id != j.end() && id->is_string() && !id->get_ref<const std::string&>().empty())
      _h->ids.emplace(id->get<std::string>(), -1);
    return -1;
  }
  const int index = static_cast<int>(_h->nodes.size());
  _h->nodes.emplace_back();
  // Shared ownership keeps the template alive, and with it the nodes and prototypes that the
  // overrides point to through base and baseNode.
  _h->nodes.back().instanceOf = placed;
  // The path recorded here is that of the placed object itself, the starting point for the paths
  // CheckPlacement builds.
  if (_scene) _placements.emplace_back(index, _ctx.Path());
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "template") continue;
    JsonPath::Scope scope(_ctx.Path(), it.key());
    if (ReadCommonKey(it.key(), it.value(), index)) continue;
    if (it.key() == "overrides") {
      if (!it.value().is_object()) {
        ExpectedGot(_ctx, "an object of overrides (\"Type\" or \"Child/Path:Type\" to fields)", it.value());
        continue;
      }
      for (auto ov = it.value().begin(); ov != it.value().end(); ++ov) {
        JsonPath::Scope item(_ctx.Path(), ov.key());
        CompileOverride(ov.key(), ov.value(), index);
      }
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (a placed template has " + PlacedKeys + ")");
    }
  }
  return index;
}

// The return value says whether the key was recognised, not whether its value was good. A bad
// value is reported and still returns true, so the caller does not also call the key unknown.
bool HierarchyCompiler::ReadCommonKey(const std::string& key, const json& value, int node) {
  CompiledNode& n = _h->nodes[static_cast<size_t>(node)];
  if (key == "id") {
    RegisterId(value, node);
  } else if (key == "name") {
    if (value.is_string())
      n.name = value.get<std::string>();
    else
      ExpectedGot(_ctx, "a text", value);
  } else if (key == "active") {
    if (value.is_boolean())
      n.active = value.get<bool>();
    else
      ExpectedGot(_ctx, "true or false", value);
  } else if (key == "layer") {
    const LayerTable& layers = _ctx.Types().Layers();
    if (value.is_string()) {
      int layer = layers.IndexOf(value.get_ref<const std::string&>());
      if (layer < 0)
        _ctx.Problem(std::string("unknown layer '") + value.get<std::string>() +
                     "' (known: " + layers.KnownNames() + ")");
      else
        n.layer = layer;
    } else if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() < 32) {
      // A number is taken as it is, without a lookup in the layer table. 3.0 does not get here,
      // because is_number_integer is false for floats.
      n.layer = static_cast<int>(value.get<long long>());
    } else {
      ExpectedGot(_ctx, "a layer name or number 0-31", value);
    }
  } else if (key == "transform") {
    ReadTransform(value, node);
  } else {
    return false;
  }
  return true;
}

void HierarchyCompiler::ReadTransform(const json& j, int node) {
  if (!j.is_object()) return ExpectedGot(_ctx, "an object with position, rotation, scale", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    JsonPath::Scope scope(_ctx.Path(), it.key());
    // The codecs' Read returns nothing, so an unchanged problem count is the sign of success. Each
    // value goes into a local first, so a half-read vector does not reach the node.
    const int before = _ctx.Problems().Count();
    CompiledNode& n = _h->nodes[static_cast<size_t>(node)];
    if (it.key() == "position") {
      glm::vec3 p(0.0f);
      FieldCodec<glm::vec3>::Read(p, it.value(), _ctx);
      if (_ctx.Problems().Count() == before) n.position = p;
    } else if (it.key() == "rotation") {
      glm::quat q(1, 0, 0, 0);
      FieldCodec<glm::quat>::Read(q, it.value(), _ctx);
      if (_ctx.Problems().Count() == before) n.rotation = q;
    } else if (it.key() == "scale") {
      glm::vec3 s(1.0f);
      // A single number scales all three axes alike: 2 becomes (2, 2, 2). If ReadFloat refuses it,
      // the problem count has grown and the test below leaves n.scale untouched.
      if (it.value().is_number()) {
        float uniform = 1;
        if (content_detail::ReadFloat(it.value(), _ctx, uniform)) s = glm::vec3(uniform);
      } else {
        FieldCodec<glm::vec3>::Read(s, it.value(), _ctx);
      }
      if (_ctx.Problems().Count() == before) n.scale = s;
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (a transform has position, rotation, scale)");
    }
  }
}

void HierarchyCompiler::RegisterId(const json& value, int node) {
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    return ExpectedGot(_ctx, "a non-empty text", value);
  const std::string& id = value.get_ref<const std::string&>();
  // The first use of an id wins; a second one is reported together with the place of the first,
  // and its node stays without that id.
  if (auto seen = _idPaths.find(id); seen != _idPaths.end()) {
    _ctx.Problem(std::string("id '") + id + "' is used twice in this file (first at " + seen->second + ")");
    return;
  }
  // The current path ends in the "id" key, so one Pop gives the object that carries it.
  JsonPath owner = _ctx.Path();
  owner.Pop();
  _idPaths.emplace(id, owner.ToString());
  // Plain assignment, not emplace, so that it replaces a -1 left under this id by a placement that
  // failed.
  _h->ids[id] = node;
}

void HierarchyCompiler::CompileComponent(const json& j, int node) {
  if (!j.is_object()) return ExpectedGot(_ctx, "an object (a component with \"type\")", j);
  const TypeInfo* type = nullptr;
  {
    // The type is looked up ahead of the loop because "fields" sorts before "type", and the fields
    // cannot be read without it.
    auto t = j.find("type");
    if (t == j.end()) return _ctx.Problem("a component needs a \"type\"");
    JsonPath::Scope scope(_ctx.Path(), "type");
    if (!t->is_string()) return ExpectedGot(_ctx, "a component type name", *t);
    type = _ctx.Types().Find(t->get_ref<const std::string&>());
    if (!type) return _ctx.Problem(std::string("unknown component type '") + t->get<std::string>() + "'");
    if (type->Category() != TypeCategory::Component)
      return _ctx.Problem(std::string("'") + type->Name() + "' is not a component type");
  }
  CompiledNode& n = _h->nodes[static_cast<size_t>(node)];
  // The component is pushed after its fields are read, so the current size is the index it will
  // get. Fields deferred meanwhile already carry this target, hence nothing may return between
  // here and the push_back.
  const Target target{node, static_cast<int>(n.components.size()), -1};
  CompiledComponent c;
  c.type = type;
  c.prototype = type->MakeDetached();
  // Points into the heap-held prototype, so it stays valid when c is moved into the node.
  void* owner = type->OwnerOf(*c.prototype);
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    JsonPath::Scope scope(_ctx.Path(), it.key());
    if (it.key() == "enabled") {
      if (it.value().is_boolean())
        c.enabled = it.value().get<bool>();
      else
        ExpectedGot(_ctx, "true or false", it.value());
    } else if (it.key() == "fields") {
      ReadFields(*type, owner, it.value(), target, c.plainFields);
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (a component has type, enabled, fields)");
    }
  }
  _h->nodes[static_cast<size_t>(node)].components.push_back(std::move(c));
  // Queued whether or not fields failed, with the path of the component so that its checks report
  // there.
  _checks.push_back({target, _ctx.Path()});
}

void HierarchyCompiler::CompileOverride(const std::string& key, const json& j, int node) {
  LocalRef ref;
  // Completes the key to a full reference so LocalRef::Parse can be reused: "Light" becomes
  // "#o:Light" and "Arm/Hand:Light" becomes "#o/Arm/Hand:Light". The id "o" is a filler; only the
  // child path, type and index are used afterwards.
  std::string error = LocalRef::Parse((key.find(':') != std::string::npos ? "#o/" : "#o:") + key, ref);
  if (!error.empty())
    return _ctx.Problem(std::string("malformed override target '") + key +
                        "': use \"Type\" or \"Child/Path:Type\"");
  const TypeInfo* type = _ctx.Types().Find(ref.typeName);
  if (!type) return _ctx.Problem(std::string("unknown component type '") + ref.typeName + "'");
  if (type->Category() != TypeCategory::Component)
    return _ctx.Problem(std::string("'") + type->Name() + "' is not a component type");
  std::pair<const CompiledHierarchy*, int> where;
  if (!FindInTemplate(node, ref.childPath, where)) return;
  const Component* proto = nullptr;
  const CompiledComponent* base = nullptr;
  int seen = 0;
  // Counts components of exactly this type, as seen only advances on a match. If the wanted index
  // does not exist, seen ends as the number present and goes into the message.
  for (const CompiledComponent& c : where.first->nodes[static_cast<size_t>(where.second)].components)
    if (c.type == type && seen++ == ref.index) {
      proto = c.prototype.get();
      base = &c;
      break;
    }
  const std::string place = ref.childPath.empty() ? "its root" : std::string("'") + ref.childPath + "'";
  if (!proto)
    return _ctx.Problem(ref.index == 0 ? std::string("the template has no ") + type->Name() + " on " + place
                                       : fmt::format("the template has {} {} on {}, not {}", seen,
                                                     type->Name(), place, ref.index + 1));
  if (!j.is_object()) return ExpectedGot(_ctx, "an object with enabled, fields", j);

  CompiledNode& n = _h->nodes[static_cast<size_t>(node)];
  // component is -1 here, which is how TypeOf, OwnerOf and RefFieldsOf tell an override from a
  // component. As with components, the index is right only if the override is pushed at the end
  // without an early return.
  const Target target{node, -1, static_cast<int>(n.overrides.size())};
  CompiledOverride ov;
  ov.childPath = ref.childPath;
  ov.type = type;
  ov.index = ref.index;
  // base and baseNode point into the template's own hierarchy. SubjectOf and CheckPlacement use
  // them to find the siblings and the fields the template itself set.
  ov.base = base;
  ov.baseNode = &where.first->nodes[static_cast<size_t>(where.second)];
  // The values go into a separate object, because the prototype belongs to the template and is
  // shared by its other placements.
  ov.scratch = type->MakeDetached();
  void* owner = type->OwnerOf(*ov.scratch);
  // The checks below then see the values the placed object will have.
  for (auto& f : type->Fields()) f->Copy(type->OwnerOf(*proto), owner);
  for (auto it = j.begin(); it != j.end(); ++it) {
    JsonPath::Scope scope(_ctx.Path(), it.key());
    if (it.key() == "enabled") {
      if (it.value().is_boolean())
        ov.enabled = it.value().get<bool>();
      else
        ExpectedGot(_ctx, "true or false", it.value());
    } else if (it.key() == "fields") {
      ReadFields(*type, owner, it.value(), target, ov.plainFields);
    } else {
      _ctx.Problem(std::string("unknown key '") + it.key() + "' (an override has enabled, fields)");
    }
  }
  _h->nodes[static_cast<size_t>(node)].overrides.push_back(std::move(ov));
  _checks.push_back({target, _ctx.Path()});
}

bool HierarchyCompiler::FindInTemplate(int placedNode, const std::string& childPath,
                                       std::pair<const CompiledHierarchy*, int>& out) {
  // The hierarchy and the node index travel as a pair, since an index means nothing outside its
  // own hierarchy and Concrete may lead into another template. An empty childPath skips the loop
  // and leaves the result at this first pair.
  out = _h->Concrete(placedNode);
  size_t start = 0;
  // For "Arm/Hand", start 0 and end 3 give "Arm"; then start 4 finds no slash, end becomes 8 and
  // gives "Hand"; start 9 ends the loop. Among children of the same name the first one is taken.
  while (start < childPath.size()) {
    size_t end = childPath.find('/', start);
    if (end == std::string::npos) end = childPath.size();
    const std::string part = childPath.substr(start, end - start);
    bool found = false;
    for (int child : out.first->nodes[static_cast<size_t>(out.second)].children)
      if (out.first->EffectiveName(child) == part) {
        out = out.first->Concrete(child);
        found = true;
        break;
      }
    if (!found) {
      _ctx.Problem(std::string("no object '") + childPath.substr(0, end) + "' below it");
      return false;
    }
    start = end + 1;
  }
  return true;
}

void HierarchyCompiler::ReadFields(const TypeInfo& type, void* owner, const json& fields, Target target,
                                   std::vector<const FieldInfo*>& plain) {
  if (!fields.is_object()) return ExpectedGot(_ctx, "an object of fields", fields);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    JsonPath::Scope scope(_ctx.Path(), it.key());
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      _ctx.Problem(std::string("unknown field '") + it.key() + "' of " + type.Name());
      continue;
    }
    // A reference may name an object that comes later in the file, so the read waits for Finish.
    // The queue keeps a pointer to the JSON value, so the document has to stay unchanged until
    // Finish has run.
    if (field->HasLocalRefs(_ctx.Types())) {
      _deferred.push_back({target, field, &it.value(), _ctx.Path()});
      continue;
    }
    const int before = _ctx.Problems().Count();
    field->Read(owner, it.value(), _ctx);
    // A field whose value was refused is left out of plain, so it does not count as authored in
    // the checks.
    if (_ctx.Problems().Count() == before) plain.push_back(field);
  }
}

// Follows an id and child path to a node of this file or of a template placed in it, and offers
// that node's prototypes as candidates. ReadLocalTarget calls it while Finish reads the deferred
// fields.
bool HierarchyCompiler::Resolve(const LocalRef& ref, ReadContext& ctx, ResolvedTarget& out) {
  auto it = _h->ids.find(ref.id);
  if (it == _h->ids.end()) {
    ctx.Problem(std::string("no object with id '") + ref.id + "' in this file");
    return false;
  }
  // The placement behind this id failed and has its own problem, so this returns false without
  // adding one.
  if (it->second < 0) return false;
  std::pair<const CompiledHierarchy*, int> at = _h->Concrete(it->second);
  size_t start = 0;
  while (start < ref.childPath.size()) {
    size_t end = ref.childPath.find('/', start);
    if (end == std::string::npos) end = ref.childPath.size();
    const std::string part = ref.childPath.substr(start, end - start);
    bool found = false;
    for (int child : at.first->nodes[static_cast<size_t>(at.second)].children)
      if (at.first->EffectiveName(child) == part) {
        at = at.first->Concrete(child);
        found = true;
        break;
      }
    if (!found) {
      ctx.Problem(std::string("'#") + ref.id + "' has no child '" + ref.childPath.substr(0, end) + "'");
      return false;
    }
    start = end + 1;
  }
  // One buffer serves every call: out.components points to it and is valid until the next Resolve.
  // The caller has to pick its component before resolving another reference.
  _prototypes.clear();
  for (const CompiledComponent& c : at.first->nodes[static_cast<size_t>(at.second)].components)
    _prototypes.push_back(c.prototype.get());
  out.live = nullptr;
  out.components = &_prototypes;
  return true;
}

// A Target holds indices instead of pointers because nodes, components and overrides are still
// being appended to after it is queued. Exactly one of component and override is set; the other is
// -1.
const TypeInfo& HierarchyCompiler::TypeOf(Target t) const {
  const CompiledNode& n = _h->nodes[static_cast<size_t>(t.node)];
  return t.component >= 0 ? *n.components[static_cast<size_t>(t.component)].type
                          : *n.overrides[static_cast<size_t>(t.override)].type;
}

void* HierarchyCompiler::OwnerOf(Target t) const {
  const CompiledNode& n = _h->nodes[static_cast<size_t>(t.node)];
  // For an override this is the scratch object, so deferred references and checks work on the
  // template's values with the override applied.
  Component& c = t.component >= 0 ? *n.components[static_cast<size_t>(t.component)].prototype
                                  : *n.overrides[static_cast<size_t>(t.override)].scratch;
  return TypeOf(t).OwnerOf(c);
}

std::vector<DeferredField>& HierarchyCompiler::RefFieldsOf(Target t) {
  CompiledNode& n = _h->nodes[static_cast<size_t>(t.node)];
  return t.component >= 0 ? n.components[static_cast<size_t>(t.component)].refFields
                          : n.overrides[static_cast<size_t>(t.override)].refFields;
}

// The order matters: the deferred references are read before any check runs, so that checks see
// complete objects.
void HierarchyCompiler::Finish() {
  const JsonPath saved = _ctx.Path();
  for (Deferred& d : _deferred) {
    // Restores the path of the spot where the item was queued, so problems point to that place in
    // the file.
    _ctx.Path() = d.path;
    const int before = _ctx.Problems().Count();
    d.field->Read(OwnerOf(d.target), *d.value, _ctx);
    if (_ctx.Problems().Count() == before) RefFieldsOf(d.target).push_back({d.field, *d.value});
  }
  for (CheckItem& c : _checks) {
    _ctx.Path() = c.path;
    const CheckSubject subject = SubjectOf(c.target);
    CheckContext check(_ctx, true, &subject);
    // An exception from one check becomes a problem, and the remaining checks still run.
    try {
      TypeOf(c.target).RunChecks(OwnerOf(c.target), check);
      if (_scene) TypeOf(c.target).RunPlacedChecks(OwnerOf(c.target), check);
    } catch (const std::exception& e) {
      _ctx.Problem(std::string("the checks of ") + TypeOf(c.target).Name() + " failed: " + e.what());
    }
  }
  // The components a scene places without overriding them: their values are the template's.
  for (const auto& [node, path] : _placements) {
    // A fresh set for each placement, so an override at one placement does not hide the same
    // component at another.
    std::set<std::string> overridden;
    CheckPlacement(*_h, node, "", path, overridden);
  }
  _ctx.Path() = saved;
  Measure();
}

namespace {

// An empty path stands for the root itself, so it must not add a slash: "" and "Arm" give "Arm",
// "Arm" and "Hand" give "Arm/Hand".
std::string JoinChildPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return fmt::format("{}/{}", a, b);
}

// The "overrides" key that would address the component, as content writes it.
std::string OverrideKey(const std::string& childPath, const TypeInfo& type, int index) {
  // The first Light at the root gives "Light"; the second one on child "Arm" gives "Arm:Light[1]".
  // The text also identifies the component in the overridden set, so both uses in CheckPlacement
  // must build it the same way.
  std::string key = childPath.empty() ? type.Name() : fmt::format("{}:{}", childPath, type.Name());
  if (index > 0) key += fmt::format("[{}]", index);
  return key;
}

void AddAuthored(const std::vector<const FieldInfo*>& plain, const std::vector<DeferredField>& refs,
                 std::vector<const FieldInfo*>& out) {
  out.insert(out.end(), plain.begin(), plain.end());
  for (const DeferredField& r : refs) out.push_back(r.field);
}

// The component under check is left out by address; a null except adds them all.
void AddSiblings(const CompiledNode& node, const Component* except, std::vector<const Component*>& out) {
  for (const CompiledComponent& c : node.components)
    if (c.prototype.get() != except) out.push_back(c.prototype.get());
}

}  // namespace

CheckSubject HierarchyCompiler::SubjectOf(Target t) const {
  CheckSubject subject;
  const CompiledNode& n = _h->nodes[static_cast<size_t>(t.node)];
  if (t.component >= 0) {
    const CompiledComponent& c = n.components[static_cast<size_t>(t.component)];
    AddSiblings(n, c.prototype.get(), subject.siblings);
    AddAuthored(c.plainFields, c.refFields, subject.authored);
  } else {
    const CompiledOverride& ov = n.overrides[static_cast<size_t>(t.override)];
    // An override lists just what it changes, so siblings come from the template's node.
    if (ov.baseNode)
      AddSiblings(*ov.baseNode, ov.base ? ov.base->prototype.get() : nullptr, subject.siblings);
    AddAuthored(ov.plainFields, ov.refFields, subject.authored);
    // Fields the template set count as authored too, even if the override does not mention them. A
    // field set in both places is listed twice.
    if (ov.base) AddAuthored(ov.base->plainFields, ov.base->refFields, subject.authored);
  }
  return subject;
}

void HierarchyCompiler::RunPlacedChecks(const TypeInfo& type, const Component& c,
                                        const CheckSubject& subject) {
  // Spares the setup of a check context for types without placed checks.
  if (type.PlacedChecks().empty()) return;
  CheckContext check(_ctx, true, &subject);
  try {
    type.RunPlacedChecks(type.OwnerOf(c), check);
  } catch (const std::exception& e) {
    _ctx.Problem(std::string("the checks of ") + type.Name() + " failed: " + e.what());
  }
}

// Walks a placed template (and the templates it places in turn) for components no override above
// replaced, and runs their placed checks at the placement, on the path the override would take.
void HierarchyCompiler::CheckPlacement(const CompiledHierarchy& h, int node, const std::string& childPath,
                                       const JsonPath& placement, std::set<std::string>& overridden) {
  const CompiledNode& n = h.nodes[static_cast<size_t>(node)];
  if (n.instanceOf) {
    for (const CompiledOverride& ov : n.overrides) {
      // The walk goes from the outside in, so the first override to claim a key wins and a deeper
      // one with the same key is skipped. insert stands first in the condition so that the scene's
      // own overrides claim their keys as well.
      const std::string key = OverrideKey(JoinChildPath(childPath, ov.childPath), *ov.type, ov.index);
      // The scene's own overrides were checked with the other checks.
      if (!overridden.insert(key).second || &h == _h.get()) continue;
      CheckSubject subject;
      if (ov.baseNode)
        AddSiblings(*ov.baseNode, ov.base ? ov.base->prototype.get() : nullptr, subject.siblings);
      AddAuthored(ov.plainFields, ov.refFields, subject.authored);
      if (ov.base) AddAuthored(ov.base->plainFields, ov.base->refFields, subject.authored);
      // Rebuilt for each component, since the path may have been left elsewhere. The two scopes
      // then add "overrides" and the key, which is where the scene would set the value.
      _ctx.Path() = placement;
      JsonPath::Scope overrides(_ctx.Path(), "overrides");
      JsonPath::Scope item(_ctx.Path(), key);
      RunPlacedChecks(*ov.type, *ov.scratch, subject);
    }
    // The placed node and the template's root are the same object in the built scene, so childPath
    // is passed on without a new part.
    if (const CompiledHierarchy* t = n.instanceOf->Hierarchy(); t && !t->roots.empty())
      CheckPlacement(*t, t->roots.front(), childPath, placement, overridden);
    return;
  }
  std::map<const TypeInfo*, int> seen;
  for (const CompiledComponent& c : n.components) {
    // Counted before the skip below, so overridden components still use up their index. With two
    // Lights and the first overridden, the second is still "Light[1]".
    const int index = seen[c.type]++;
    const std::string key = OverrideKey(childPath, *c.type, index);
    if (overridden.count(key) || c.type->PlacedChecks().empty()) continue;
    CheckSubject subject;
    AddSiblings(n, c.prototype.get(), subject.siblings);
    AddAuthored(c.plainFields, c.refFields, subject.authored);
    _ctx.Path() = placement;
    JsonPath::Scope overrides(_ctx.Path(), "overrides");
    JsonPath::Scope item(_ctx.Path(), key);
    RunPlacedChecks(*c.type, *c.prototype, subject);
  }
  for (int child : n.children)
    CheckPlacement(h, child, JoinChildPath(childPath, h.EffectiveName(child)), placement, overridden);
}

void HierarchyCompiler::Measure() {
  // Placed templates were measured when they were compiled; the count stops growing once it is too large.
  long long count = 0;
  int deepest = 0;
  // A std::function, because the lambda has to call itself by name. It visits only this file's
  // nodes and takes the stored totals for placed templates.
  std::function<void(int, int)> walk = [&](int node, int depth) {
    if (count > MaxObjects) return;
    const CompiledNode& n = _h->nodes[static_cast<size_t>(node)];
    if (n.instanceOf && n.instanceOf->Hierarchy()) {
      const CompiledHierarchy* t = n.instanceOf->Hierarchy();
      count += t->objectCount;
      // The template's root sits on the level of the placed node, hence the minus one: placed at
      // level 3, a template of depth 2 reaches 3 - 1 + 2 = 4.
      deepest = std::max(deepest, depth - 1 + t->depth);
      return;
    }
    count += 1;
    deepest = std::max(deepest, depth);
    for (int child : n.children) walk(child, depth + 1);
  };
  for (int root : _h->roots) walk(root, 1);
  // Capped one above the limit, so the total fits an int and still counts as too large wherever
  // this hierarchy is placed.
  _h->objectCount = static_cast<int>(std::min<long long>(count, MaxObjects + 1LL));
  _h->depth = deepest;
  // Past the object limit the walk stops early and deepest may be incomplete, so the depth is
  // judged only when the count is within bounds.
  if (count > MaxObjects)
    _ctx.ProblemAt("$", fmt::format("builds more than {} objects (placed templates included)", MaxObjects));
  else if (deepest > MaxDepth)
    _ctx.ProblemAt("$", fmt::format("objects nest {} levels deep (placed templates included), more than {}",
                                    deepest, MaxDepth));
}

}  // namespace skyrend
