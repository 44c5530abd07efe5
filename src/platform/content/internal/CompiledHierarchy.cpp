/*
 * Turns a compiled hierarchy into live scene objects. BuildRoots and BuildRoot create the objects
 * top down through BuildNode, which copies authored values from the prototype components and notes
 * in a BuildState which object each node became and which components still need references.
 * ResolveReferences runs after the last node exists, reads the deferred references against those
 * objects, and then applies the overrides of placed templates. A placed template is built by its
 * own BuildRoot call, so its references are resolved before the outer hierarchy changes it.
 */
#include "platform/content/internal/CompiledHierarchy.h"

#include <fmt/format.h>

#include "platform/Errors.h"
#include "platform/content/ContentProblems.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/FieldInfo.h"
#include "platform/content/TypeInfo.h"
#include "platform/content/internal/LocalRefs.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
// Resolves "#id" against the objects of one build.
class LiveRefs final : public LocalRefs {
 public:
  LiveRefs(const CompiledHierarchy& h, const std::vector<SceneObject*>& live) : _h(h), _live(live) {}
  bool Resolve(const LocalRef& ref, ReadContext& ctx, ResolvedTarget& out) override {
    auto it = _h.ids.find(ref.id);
    // A negative index marks an object that had problems; like an unknown id it fails here without
    // a message, unlike a missing child, which is reported below.
    if (it == _h.ids.end() || it->second < 0) return false;
    SceneObject* o = _live[static_cast<size_t>(it->second)];
    if (o && !ref.childPath.empty()) o = o->FindChild(ref.childPath);
    if (!o) {
      ctx.Problem(fmt::format("'{}' was not built", ref.ToString()));
      return false;
    }
    // `out.components` points at this member, so the list holds only until the next Resolve call
    // on the same LiveRefs.
    _components.clear();
    for (auto& c : o->Components()) _components.push_back(c.get());
    out.live = o;
    out.components = &_components;
    return true;
  }

 private:
  const CompiledHierarchy& _h;
  const std::vector<SceneObject*>& _live;
  std::vector<Component*> _components;
};

// `index` counts from zero among the matching components. With index 1 and components A, T, B, T,
// the first T fails the comparison and raises `seen` to 1, and the second is returned; too few
// matches give null.
Component* NthOfType(SceneObject& o, const TypeInfo& type, int index) {
  int seen = 0;
  for (auto& c : o.Components())
    if (type.IsTypeOf(*c) && seen++ == index) return c.get();
  return nullptr;
}
}  // namespace

// Working data of a single build: `live` runs parallel to `nodes`, and `withRefs` points into the
// compiled components, which must not move meanwhile.
struct CompiledHierarchy::BuildState {
  std::vector<SceneObject*> live;
  std::vector<std::pair<const CompiledComponent*, Component*>> withRefs;
};

CompiledHierarchy::~CompiledHierarchy() = default;

// Follows placed templates down to a node that places none: if node 3 places template A, whose
// root places B, the result is B's hierarchy and B's root index. A template without a hierarchy
// ends the walk at the placing node.
std::pair<const CompiledHierarchy*, int> CompiledHierarchy::Concrete(int node) const {
  const CompiledHierarchy* h = this;
  // Placed templates nest only as deep as the template files do, and a template cannot contain itself.
  for (int guard = 0; guard < 256; ++guard) {
    const CompiledNode& n = h->nodes[static_cast<size_t>(node)];
    if (!n.instanceOf || !n.instanceOf->Hierarchy()) break;
    h = n.instanceOf->Hierarchy();
    node = h->roots.front();
  }
  return {h, node};
}

// The placing node's own name wins over that of the template's root, the same preference BuildNode
// applies.
std::string CompiledHierarchy::EffectiveName(int node) const {
  const CompiledNode& n = nodes[static_cast<size_t>(node)];
  if (n.name) return *n.name;
  if (n.instanceOf && n.instanceOf->Hierarchy()) {
    const CompiledHierarchy* t = n.instanceOf->Hierarchy();
    return t->EffectiveName(t->roots.front());
  }
  return "Object";
}

void CompiledHierarchy::BuildRoots(World& world, SceneObject* parent, std::vector<SceneObject*>& out) const {
  BuildState state;
  state.live.assign(nodes.size(), nullptr);
  for (int root : roots) out.push_back(BuildNode(world, root, parent, state));
  ResolveReferences(state);
}

SceneObject& CompiledHierarchy::BuildRoot(World& world, SceneObject* parent) const {
  if (roots.size() != 1)
    throw InvalidOperationError(std::string("'") + _file + "' does not hold a single root object");
  BuildState state;
  state.live.assign(nodes.size(), nullptr);
  SceneObject* root = BuildNode(world, roots.front(), parent, state);
  ResolveReferences(state);
  return *root;
}

SceneObject* CompiledHierarchy::BuildNode(World& world, int index, SceneObject* parent,
                                          BuildState& state) const {
  const CompiledNode& n = nodes[static_cast<size_t>(index)];
  SceneObject* o;
  if (n.instanceOf) {
    const CompiledHierarchy* t = n.instanceOf->Hierarchy();
    if (!t)
      throw InvalidOperationError(std::string("template '") + n.instanceOf->TemplateName() +
                                  "' is not loaded");
    // The template resolves its references with a build state of its own, so its ids and indices
    // do not mix with this hierarchy's. The optional values below then replace those of the
    // template's root.
    o = &t->BuildRoot(world, parent);
    if (n.name) o->SetName(*n.name);
  } else {
    o = &world.CreateObject(n.name ? *n.name : std::string("Object"), parent);
    for (const CompiledComponent& c : n.components) {
      Component* made = c.type->AddTo(*o);
      void* owner = c.type->OwnerOf(*made);
      const void* proto = c.type->OwnerOf(*c.prototype);
      for (const FieldInfo* f : c.plainFields) f->Copy(proto, owner);
      // The compiled value carries everything but the local references; those are filled in below.
      for (const DeferredField& d : c.refFields) d.field->Copy(proto, owner);
      if (!c.enabled) made->SetEnabled(false);
      if (!c.refFields.empty()) state.withRefs.emplace_back(&c, made);
    }
  }
  if (n.active) o->SetActive(*n.active);
  if (n.layer) o->SetLayer(*n.layer);
  if (n.position) o->SetLocalPosition(*n.position);
  if (n.rotation) o->SetLocalRotation(*n.rotation);
  if (n.scale) o->SetLocalScale(*n.scale);
  state.live[static_cast<size_t>(index)] = o;
  for (int child : n.children) BuildNode(world, child, o, state);
  return o;
}

void CompiledHierarchy::ResolveReferences(BuildState& state) const {
  bool anyOverrides = false;
  for (auto& n : nodes) anyOverrides = anyOverrides || !n.overrides.empty();
  if (state.withRefs.empty() && !anyOverrides) return;

  ContentProblems problems;
  ReadContext ctx(*_types, _file, problems, ReadMode::Live);
  LiveRefs refs(*this, state.live);
  ctx.SetLocals(&refs);
  for (auto& [compiled, made] : state.withRefs) {
    void* owner = compiled->type->OwnerOf(*made);
    for (const DeferredField& d : compiled->refFields) d.field->Read(owner, d.value, ctx);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    SceneObject* placed = state.live[i];
    if (!placed) continue;
    for (const CompiledOverride& ov : nodes[i].overrides) {
      SceneObject* target = ov.childPath.empty() ? placed : placed->FindChild(ov.childPath);
      Component* c = target ? NthOfType(*target, *ov.type, ov.index) : nullptr;
      if (!c) {
        problems.Add(_file, "$", "an override's target was not built");
        continue;
      }
      void* owner = ov.type->OwnerOf(*c);
      const void* scratch = ov.type->OwnerOf(*ov.scratch);
      for (const FieldInfo* f : ov.plainFields) f->Copy(scratch, owner);
      for (const DeferredField& d : ov.refFields) {
        // The copy comes first because a live read skips asset handles; without it, assets inside
        // the overriding value would be missing.
        d.field->Copy(scratch, owner);
        d.field->Read(owner, d.value, ctx);
      }
      if (ov.enabled) c->SetEnabled(*ov.enabled);
    }
  }
  // Compiling checked every reference; anything left is an engine fault worth a line in the log.
  problems.LogErrors();
}

}  // namespace skyrend
