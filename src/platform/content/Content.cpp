/*
 * Builds a World's access to its content folder, publishes it as three services and takes them
 * back when it goes. Files, cache and loader are built in that order because each later one is
 * given an earlier one. Layer settings are read last, in a step that can be repeated.
 */
#include "platform/content/Content.h"

#include <nlohmann/json.hpp>

#include "platform/content/ILayerTableUser.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/scene/World.h"

namespace skyrend {

Content::Content(World& world, TypeRegistry& types, std::string root)
    : _world(world),
      _types(types),
      _files(std::move(root)),
      _assets(world, types, _files),
      _scenes(world, _assets) {
  _world.SetService<ContentFiles>(&_files);
  _world.SetService<AssetCache>(&_assets);
  _world.SetService<SceneLoader>(&_scenes);
  LoadProjectSettings().LogErrors();
}

Content::~Content() {
  // Cleared only while still ours, so a service that replaced this one stays installed.
  if (_world.Service<SceneLoader>() == &_scenes) _world.SetService<SceneLoader>(nullptr);
  if (_world.Service<AssetCache>() == &_assets) _world.SetService<AssetCache>(nullptr);
  if (_world.Service<ContentFiles>() == &_files) _world.SetService<ContentFiles>(nullptr);
}

ContentProblems Content::LoadProjectSettings() {
  ContentProblems problems;
  const std::string path = ProjectSettings::Path;
  if (!_files.Exists(path)) return problems;
  nlohmann::json doc;
  if (!_assets.ReadJson(path, problems, doc)) return problems;
  ReadContext ctx(_types, path, problems);
  LayerTable layers;
  if (!ProjectSettings::ReadLayers(doc, ctx, layers)) return problems;
  // Reached only after ReadLayers succeeded, so the registry and the world get the same complete
  // table.
  _types.Layers() = layers;
  if (auto* user = _world.FindSystem<ILayerTableUser>()) user->UseLayers(layers);
  return problems;
}

}  // namespace skyrend
