#include "platform/content/Content.h"

#include "platform/scene/World.h"

namespace skyrend {

Content::Content(World& world, const TypeRegistry& types, std::string root)
    : _world(world),
      _types(types),
      _files(std::move(root)),
      _assets(world, types, _files),
      _scenes(world, _assets) {
  _world.SetService<ContentFiles>(&_files);
  _world.SetService<AssetCache>(&_assets);
  _world.SetService<SceneLoader>(&_scenes);
}

Content::~Content() {
  if (_world.Service<SceneLoader>() == &_scenes) _world.SetService<SceneLoader>(nullptr);
  if (_world.Service<AssetCache>() == &_assets) _world.SetService<AssetCache>(nullptr);
  if (_world.Service<ContentFiles>() == &_files) _world.SetService<ContentFiles>(nullptr);
}

}  // namespace skyrend
