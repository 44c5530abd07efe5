#pragma once
// Everything a World needs to use the content folder: the files, the asset cache and the scene loader,
// installed as the World's services (Service<AssetCache>(), Service<SceneLoader>(), Service<ContentFiles>()).
// Make it after the World and let it go before the World (declare it after the World).
//
// The folder's project settings (ProjectSettings) name the registry's layers and set the world's physics
// layer names and collision matrix; they are read when the Content is made.
#include <string>

#include "platform/content/AssetCache.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/SceneLoader.h"

namespace skyrend {

class TypeRegistry;
class World;

class Content {
 public:
  Content(World& world, TypeRegistry& types, std::string root);
  ~Content();
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  World& GetWorld() const { return _world; }
  const TypeRegistry& Types() const { return _types; }
  ContentFiles& Files() { return _files; }
  AssetCache& Assets() { return _assets; }
  SceneLoader& Scenes() { return _scenes; }

  // Reads the project settings again (after in-memory files changed them); a folder without the file keeps
  // the layers it had. Problems leave the layers as they were and are returned.
  ContentProblems LoadProjectSettings();

 private:
  World& _world;
  TypeRegistry& _types;
  ContentFiles _files;
  AssetCache _assets;
  SceneLoader _scenes;
};

}  // namespace skyrend
