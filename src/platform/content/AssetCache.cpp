/*
 * Loads data assets and templates from content files once per path, and compiles scenes on each
 * request. An entry goes from Loading to Ready or Failed, and a failed one keeps its problems so
 * that later requests report them again without reading the file. While a file is being read, its
 * references come back into the cache through AssetAt, TemplateAt, SceneAt and FileAt, so loads
 * can nest. Success is judged by whether the shared problem list has grown since the load began.
 * The cache owns the assets and runs their lifetime hooks.
 */
#include "platform/content/AssetCache.h"

#include <algorithm>

#include "platform/BoundaryGuard.h"
#include "platform/Log.h"
#include "platform/content/CheckContext.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/internal/CompiledHierarchy.h"
#include "platform/content/internal/ContentJson.h"
#include "platform/content/internal/HierarchyCompiler.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/scene/World.h"

namespace skyrend {

using nlohmann::json;

namespace {
// Cuts at the first dot of the file name, not the last, so "props/rotor.asset.json" gives "rotor".
// A path without a slash is taken whole as the file name.
std::string StemOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = file.find('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// A data asset's own code, at the boundary guard: what it throws is logged with the asset and loading goes
// on.
template <class F>
void RunAssetHook(const char* hook, const DataAsset& asset, F&& f) {
  CallGuarded({hook, {}, asset.AssetName()}, std::forward<F>(f));
}
}  // namespace

AssetCache::AssetCache(World& world, const TypeRegistry& types, const ContentFiles& files)
    : _world(world), _types(types), _files(files) {}

AssetCache::~AssetCache() {
  _tearingDown = true;
  // Disable all, then destroy all, newest first, as a scene's objects go.
  for (auto it = _assets.rbegin(); it != _assets.rend(); ++it) Disable(**it);
  // OnDestroy runs only after every asset has been disabled, and the objects are freed only after
  // the last hook, so a hook can still reach another asset's memory.
  for (auto it = _assets.rbegin(); it != _assets.rend(); ++it) {
    RunAssetHook("OnDestroy", **it, [&] { (*it)->OnDestroy(); });
  }
  _assets.clear();
  // A template may name itself in a field; dropping the compiled objects breaks such cycles.
  for (auto& [path, entry] : _templateFiles)
    if (entry.t) entry.t->_hierarchy.reset();
}

// --- loading
// -------------------------------------------------------------------------------------------------

bool AssetCache::ReadJson(const std::string& path, ContentProblems& problems, json& out) const {
  // A file that cannot be read is reported at "$", the root of the document, since there is no
  // place inside it to point to.
  std::string text, error;
  if (!_files.Read(path, text, error)) {
    problems.Add(path, "$", error);
    return false;
  }
  return ParseContentJson(text, path, problems, out);
}

DataAsset* AssetCache::LoadAsset(std::string_view path, ContentProblems& problems) {
  const std::string p(path);
  // An entry that is still Loading returns its asset too, possibly with only some fields filled
  // in. A path that fails the checks below gets no entry, so it is checked again on each request.
  if (auto it = _assetFiles.find(p); it != _assetFiles.end()) {
    if (it->second.state == State::Failed) {
      problems.Append(it->second.problems);
      return nullptr;
    }
    return it->second.asset;
  }
  std::string error = _files.CheckPath(p);
  if (error.empty() && ContentFiles::KindOf(p) != ContentKind::Asset)
    error = "not a data asset file (the name must end in .asset.json)";
  if (!error.empty()) {
    problems.Add(p, "$", error);
    return nullptr;
  }
  return LoadAssetFile(p, problems);
}

DataAsset* AssetCache::LoadAssetFile(const std::string& path, ContentProblems& problems) {
  // The list may already hold problems from other files; only what is added after this count
  // belongs to this load, including what nested loads report.
  const int first = problems.Count();
  AssetEntry& entry = _assetFiles[path];
  entry.state = State::Loading;
  // Keeps the Failed entry with a copy of this load's problems, which LoadAsset repeats to the
  // next caller.
  auto fail = [&]() -> DataAsset* {
    AssetEntry& e = _assetFiles[path];
    e.state = State::Failed;
    e.problems = problems.Since(first);
    e.asset = nullptr;
    return nullptr;
  };

  json doc;
  if (!ReadJson(path, problems, doc)) return fail();
  ReadContext ctx(_types, path, problems);
  ctx.SetValidating(_validating);
  ctx.SetExternal(this);
  if (!doc.is_object()) {
    content_detail::ExpectedGot(ctx, "an object with \"type\" and \"fields\"", doc);
    return fail();
  }
  const TypeInfo* type = nullptr;
  {
    auto t = doc.find("type");
    if (t == doc.end()) {
      ctx.Problem("a data asset needs a \"type\"");
      return fail();
    }
    JsonPath::Scope scope(ctx.Path(), "type");
    if (!t->is_string()) {
      content_detail::ExpectedGot(ctx, "a data asset type name", *t);
      return fail();
    }
    type = _types.Find(t->get_ref<const std::string&>());
    // A registered name is not enough: a component's type name, for example, is refused here
    // because its category is not Asset.
    if (!type || type->Category() != TypeCategory::Asset) {
      ctx.Problem(std::string("unknown data asset type '") + t->get<std::string>() + "'");
      return fail();
    }
  }
  // Made before its fields are read, so that assets that name each other find one another.
  auto owned = type->MakeAsset();
  // Adopt takes the ownership, so the plain pointer is kept for the rest of the load.
  DataAsset* asset = owned.get();
  Adopt(std::move(owned), StemOf(path), path);
  // From here on AssetAt can hand this asset to files that are read while its own fields are being
  // filled.
  _assetFiles[path].asset = asset;
  void* owner = type->OwnerOf(*asset);
  // Problems in a key or field do not stop the loop, so one load reports as many of the file's
  // mistakes as it can.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "type") continue;
    JsonPath::Scope scope(ctx.Path(), it.key());
    if (it.key() != "fields") {
      ctx.Problem(std::string("unknown key '") + it.key() + "' (a data asset has type, fields)");
      continue;
    }
    if (!it.value().is_object()) {
      content_detail::ExpectedGot(ctx, "an object of fields", it.value());
      continue;
    }
    for (auto f = it.value().begin(); f != it.value().end(); ++f) {
      JsonPath::Scope fieldScope(ctx.Path(), f.key());
      const FieldInfo* field = type->FindField(f.key());
      if (!field)
        ctx.Problem(std::string("unknown field '") + f.key() + "' of " + type->Name());
      else
        field->Read(owner, f.value(), ctx);
    }
  }
  {
    // The checks run even if some fields failed to read, and an exception from them becomes a
    // problem of this file instead of leaving the loader.
    CheckContext check(ctx, true);
    CallGuardedReporting(
        [&] { type->RunChecks(owner, check); },
        [&](std::string_view what) {
          ctx.Problem(std::string("the checks of ") + type->Name() + " failed: " + std::string(what));
        });
  }
  // Searched for again because nested loads may have added assets behind this one. The asset goes
  // without any hook, as none has run on it yet.
  if (problems.Count() > first) {
    auto it = std::find_if(_assets.begin(), _assets.end(), [&](auto& a) { return a.get() == asset; });
    if (it != _assets.end()) _assets.erase(it);
    return fail();
  }
  // Set before the hooks run, so that FindAsset already returns this asset when a hook asks for
  // it.
  _assetFiles[path].state = State::Ready;
  RunAssetHook("OnAfterDeserialize", *asset, [&] { asset->OnAfterDeserialize(); });
  Enable(*asset);
  return asset;
}

std::shared_ptr<const ContentTemplate> AssetCache::LoadTemplate(std::string_view path,
                                                                ContentProblems& problems) {
  const std::string p(path);
  // As with assets, a failed template repeats its stored problems. One still Loading is returned
  // without its compiled hierarchy.
  if (auto it = _templateFiles.find(p); it != _templateFiles.end()) {
    if (it->second.state == State::Failed) {
      problems.Append(it->second.problems);
      return nullptr;
    }
    return it->second.t;
  }
  std::string error = _files.CheckPath(p);
  if (error.empty() && ContentFiles::KindOf(p) != ContentKind::Template)
    error = "not a template file (the name must end in .template.json)";
  if (!error.empty()) {
    problems.Add(p, "$", error);
    return nullptr;
  }
  return LoadTemplateFile(p, problems);
}

std::shared_ptr<ContentTemplate> AssetCache::LoadTemplateFile(const std::string& path,
                                                              ContentProblems& problems) {
  const int first = problems.Count();
  auto t = std::make_shared<ContentTemplate>(path);
  // Entered before compiling so that a field inside the file can refer to its own template. Such
  // references share this object, and the hierarchy set at the end reaches them too.
  _templateFiles[path] = TemplateEntry{t, State::Loading, {}};
  // The stack of templates being compiled, outermost first; CycleText reads it to describe a
  // template that contains itself.
  _templatesInProgress.push_back(path);
  std::unique_ptr<CompiledHierarchy> compiled;
  json doc;
  if (ReadJson(path, problems, doc)) {
    ReadContext ctx(_types, path, problems);
    ctx.SetValidating(_validating);
    ctx.SetExternal(this);
    HierarchyCompiler compiler(ctx);
    compiled = compiler.CompileTemplate(doc);
  }
  _templatesInProgress.pop_back();
  // Looked up only now, since compiling may have added entries for other templates.
  TemplateEntry& entry = _templateFiles[path];
  if (problems.Count() > first || !compiled) {
    entry.state = State::Failed;
    entry.problems = problems.Since(first);
    return nullptr;
  }
  t->_hierarchy = std::move(compiled);
  entry.state = State::Ready;
  return t;
}

std::unique_ptr<CompiledHierarchy> AssetCache::CompileScene(std::string_view path,
                                                            ContentProblems& problems) {
  const std::string p(path);
  std::string error = _files.CheckPath(p);
  if (error.empty() && ContentFiles::KindOf(p) != ContentKind::Scene)
    error = "not a scene file (the name must end in .scene.json)";
  if (!error.empty()) {
    problems.Add(p, "$", error);
    return nullptr;
  }
  // Nothing is stored for a scene: each call reads and compiles the file again, and the caller
  // owns the result. A single problem discards it, even if the compiler returned a hierarchy.
  const int first = problems.Count();
  json doc;
  if (!ReadJson(p, problems, doc)) return nullptr;
  ReadContext ctx(_types, p, problems);
  ctx.SetValidating(_validating);
  ctx.SetExternal(this);
  HierarchyCompiler compiler(ctx);
  auto compiled = compiler.CompileScene(doc);
  if (problems.Count() > first) return nullptr;
  return compiled;
}

// --- references from the files being read
// --------------------------------------------------------------------

bool AssetCache::CheckReference(std::string_view path, ContentKind kind, ReadContext& ctx) const {
  std::string error = _files.CheckPath(path);
  if (!error.empty()) {
    ctx.Problem(error);
    return false;
  }
  // ContentKind::Other stands for no particular kind, so FileAt accepts a path whatever its
  // suffix.
  if (kind != ContentKind::Other && ContentFiles::KindOf(path) != kind) {
    ctx.Problem(std::string("'") + std::string(path) + "' is not a " + ContentFiles::KindName(kind) +
                " (the name must end in " + ContentFiles::KindSuffix(kind) + ")");
    return false;
  }
  return true;
}

DataAsset* AssetCache::AssetAt(std::string_view path, ReadContext& ctx) {
  if (!CheckReference(path, ContentKind::Asset, ctx)) return nullptr;
  const std::string p(path);
  auto it = _assetFiles.find(p);
  if (it != _assetFiles.end() && it->second.state != State::Failed) return it->second.asset;
  // The path has already been checked, so a new file goes straight to LoadAssetFile; only a Failed
  // entry takes the way through LoadAsset, to repeat its problems.
  DataAsset* asset =
      it != _assetFiles.end() ? LoadAsset(p, ctx.Problems()) : LoadAssetFile(p, ctx.Problems());
  // Added in the referring file on top of the asset's own problems, so the reader sees both where
  // the fault is and who needed it. It also makes the referring file fail.
  if (!asset) ctx.Problem(std::string("data asset '") + p + "' has problems");
  return asset;
}

std::shared_ptr<const ContentTemplate> AssetCache::TemplateAt(std::string_view path, ReadContext& ctx,
                                                              bool containment) {
  if (!CheckReference(path, ContentKind::Template, ctx)) return nullptr;
  const std::string p(path);
  auto it = _templateFiles.find(p);
  if (it != _templateFiles.end() && it->second.state == State::Loading) {
    // A field may point at a template that is still loading, but nesting it would never end. If A
    // contains B and B contains A, the problem shows "A > B > A".
    if (!containment) return it->second.t;
    ctx.Problem(std::string("template '") + p + "' contains itself (" + CycleText(p) + ")");
    return nullptr;
  }
  if (it != _templateFiles.end() && it->second.state == State::Ready) return it->second.t;
  auto t = it != _templateFiles.end() ? LoadTemplate(p, ctx.Problems()) : LoadTemplateFile(p, ctx.Problems());
  if (!t) ctx.Problem(std::string("template '") + p + "' has problems");
  return t;
}

bool AssetCache::SceneAt(std::string_view path, ReadContext& ctx) {
  // Naming a scene does not load it; only its path and suffix are checked.
  return CheckReference(path, ContentKind::Scene, ctx);
}

bool AssetCache::FileAt(std::string_view path, ReadContext& ctx) {
  return CheckReference(path, ContentKind::Other, ctx);
}

// The first file to claim a key within a space holds it. An empty result means the claim stands,
// also when the same file repeats it; otherwise the result is the file that holds the key.
std::string AssetCache::Claim(std::string_view space, std::string_view key, const std::string& file) {
  auto& claims = _claims[std::string(space)];
  auto it = claims.find(key);
  if (it == claims.end()) {
    claims.emplace(std::string(key), file);
    return {};
  }
  return it->second == file ? std::string() : it->second;
}

std::string AssetCache::CycleText(const std::string& path) const {
  std::string text;
  // Starts at the first occurrence of the path, leaving out the templates that led to the cycle:
  // with A, B, C in progress and B asked for, the text is "B > C > B".
  auto start = std::find(_templatesInProgress.begin(), _templatesInProgress.end(), path);
  for (auto it = start; it != _templatesInProgress.end(); ++it) text += *it + " > ";
  return text + path;
}

// --- lifetime
// ------------------------------------------------------------------------------------------------

void AssetCache::Adopt(std::unique_ptr<DataAsset> asset, std::string name, std::string path) {
  // Runs no hook: the asset is registered and owned from here, but stays disabled until Enable,
  // which the loader calls after the fields are read and checked.
  asset->_cache = this;
  asset->_name = std::move(name);
  asset->_path = std::move(path);
  _world.Registry().Register(*asset);
  _assets.push_back(std::move(asset));
}

void AssetCache::Enable(DataAsset& asset) {
  if (asset._enabled) return;
  // Set before the hook, so a nested call returns at once, and the asset counts as enabled even if
  // OnEnable throws. Disable works the same way.
  asset._enabled = true;
  RunAssetHook("OnEnable", asset, [&] { asset.OnEnable(); });
}

void AssetCache::Disable(DataAsset& asset) {
  if (!asset._enabled) return;
  asset._enabled = false;
  RunAssetHook("OnDisable", asset, [&] { asset.OnDisable(); });
}

void AssetCache::Destroy(DataAsset& asset) {
  auto it = std::find_if(_assets.begin(), _assets.end(), [&](auto& a) { return a.get() == &asset; });
  // An asset this cache does not hold is ignored.
  if (it == _assets.end()) return;
  Disable(asset);
  RunAssetHook("OnDestroy", asset, [&] { asset.OnDestroy(); });
  // Dropping the entry makes the next load of this path read the file again and build a new asset.
  if (!asset.Path().empty())
    if (auto entry = _assetFiles.find(asset.Path()); entry != _assetFiles.end()) _assetFiles.erase(entry);
  _assets.erase(it);  // frees it and its handle slot
}

DataAsset* AssetCache::FindAsset(std::string_view path) const {
  // Never starts a load; an asset still being read counts as absent.
  auto it = _assetFiles.find(path);
  return it != _assetFiles.end() && it->second.state == State::Ready ? it->second.asset : nullptr;
}

// In the order of adoption, which puts an asset before those loaded by its fields. The pointers
// stay owned by the cache.
std::vector<DataAsset*> AssetCache::Assets() const {
  std::vector<DataAsset*> out;
  for (auto& a : _assets) out.push_back(a.get());
  return out;
}

json AssetCache::Serialize(DataAsset& asset) {
  // Looks up the object's actual class, not DataAsset, so the fields of the derived type are
  // written.
  const TypeInfo* type = _types.Find(std::type_index(typeid(asset)));
  if (!type)
    throw InvalidOperationError(std::string("data asset '") + asset.AssetName() +
                                "' is of an unregistered type");
  // Must come before the fields are read, so that values the hook prepares are written. If it
  // throws, that is logged and the fields are written as they stand.
  RunAssetHook("OnBeforeSerialize", asset, [&] { asset.OnBeforeSerialize(); });
  json fields = json::object();
  for (auto& f : type->Fields()) fields[f->Name()] = f->Write(type->OwnerOf(asset), _types);
  return json{{"type", type->Name()}, {"fields", std::move(fields)}};
}

}  // namespace skyrend
