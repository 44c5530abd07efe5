#pragma once
// A World's content cache: loads each data asset and template file once, on first use, and keeps it while the
// cache lives (assets and templates outlive the scenes that use them). A loaded asset is enabled right after
// its fields were read. Files with problems are not loaded; asking again repeats their problems.
// Reachable as World::Service<AssetCache>() once a Content has installed it.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Errors.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/ContentProblems.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/DataAsset.h"
#include "platform/content/internal/ExternalRefs.h"

namespace skyrend {

class CompiledHierarchy;
class TypeRegistry;
class World;

class AssetCache final : private ExternalRefs {
 public:
  AssetCache(World& world, const TypeRegistry& types, const ContentFiles& files);
  ~AssetCache() override;
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  World& GetWorld() const { return _world; }
  const TypeRegistry& Types() const { return _types; }
  const ContentFiles& Files() const { return _files; }
  // Validation also reports what the game repairs at run time (see CheckContext::Validating).
  void SetValidating(bool validating) { _validating = validating; }
  bool Validating() const { return _validating; }

  // None (with the problems added) when the file cannot be loaded.
  DataAsset* LoadAsset(std::string_view path, ContentProblems& problems);
  template <class T>
  T* Load(std::string_view path, ContentProblems& problems) {
    DataAsset* a = LoadAsset(path, problems);
    T* typed = dynamic_cast<T*>(a);
    if (a && !typed) problems.Add(std::string(path), "$", "this data asset is not of the expected type");
    return typed;
  }
  std::shared_ptr<const ContentTemplate> LoadTemplate(std::string_view path, ContentProblems& problems);
  // Scenes are compiled afresh on every load; none when the scene has problems.
  std::unique_ptr<CompiledHierarchy> CompileScene(std::string_view path, ContentProblems& problems);
  // Any content file as JSON; false (with the problem added) when it cannot be read or parsed.
  bool ReadJson(const std::string& path, ContentProblems& problems, nlohmann::json& out) const;

  // An asset made in code; enabled at once, as a loaded one would be.
  template <class T>
  T& Create(std::string name) {
    auto owned = std::make_unique<T>();
    T& asset = *owned;
    Adopt(std::move(owned), std::move(name), "");
    Enable(asset);
    return asset;
  }
  // Disables and destroys the asset now; handles to it read as none from here on.
  void Destroy(DataAsset& asset);
  // True while the cache itself goes (the world's teardown): its assets' OnDestroy is no surprise then.
  bool TearingDown() const { return _tearingDown; }

  DataAsset* FindAsset(std::string_view path) const;
  // Loaded and created assets in the order they arrived.
  std::vector<DataAsset*> Assets() const;
  // The asset's stored fields as a data asset file holds them ({"type", "fields"}).
  nlohmann::json Serialize(DataAsset& asset);

  // State that an asset type keeps for all its instances in this cache (the id registry of assets with ids):
  // made on first use, destroyed after the assets.
  template <class T>
  T& Extension() {
    for (auto& e : _extensions)
      if (e.type == std::type_index(typeid(T))) return *static_cast<T*>(e.object.get());
    _extensions.push_back({typeid(T), std::unique_ptr<void, void (*)(void*)>(
                                          new T(), [](void* p) { delete static_cast<T*>(p); })});
    return *static_cast<T*>(_extensions.back().object.get());
  }

 private:
  enum class State { Loading, Ready, Failed };
  struct AssetEntry {
    DataAsset* asset = nullptr;
    State state = State::Loading;
    ContentProblems problems;
  };
  struct TemplateEntry {
    std::shared_ptr<ContentTemplate> t;
    State state = State::Loading;
    ContentProblems problems;
  };
  struct ExtensionEntry {
    std::type_index type;
    std::unique_ptr<void, void (*)(void*)> object;
  };

  // ExternalRefs, for the files being read.
  DataAsset* AssetAt(std::string_view path, ReadContext& ctx) override;
  std::shared_ptr<const ContentTemplate> TemplateAt(std::string_view path, ReadContext& ctx,
                                                    bool containment) override;
  bool SceneAt(std::string_view path, ReadContext& ctx) override;
  bool FileAt(std::string_view path, ReadContext& ctx) override;
  std::string Claim(std::string_view space, std::string_view key, const std::string& file) override;

  bool CheckReference(std::string_view path, ContentKind kind, ReadContext& ctx) const;
  DataAsset* LoadAssetFile(const std::string& path, ContentProblems& problems);
  std::shared_ptr<ContentTemplate> LoadTemplateFile(const std::string& path, ContentProblems& problems);
  void Adopt(std::unique_ptr<DataAsset> asset, std::string name, std::string path);
  void Enable(DataAsset& asset);
  void Disable(DataAsset& asset);
  std::string CycleText(const std::string& path) const;

  World& _world;
  const TypeRegistry& _types;
  const ContentFiles& _files;
  bool _validating = false;
  bool _tearingDown = false;
  std::vector<ExtensionEntry> _extensions;  // destroyed after the assets below
  std::vector<std::unique_ptr<DataAsset>> _assets;
  std::map<std::string, AssetEntry, std::less<>> _assetFiles;
  std::map<std::string, TemplateEntry, std::less<>> _templateFiles;
  std::vector<std::string> _templatesInProgress;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _claims;
};

}  // namespace skyrend
