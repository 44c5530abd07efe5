#include "platform/nav/SceneNavigation.h"

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Errors.h"
#include "platform/content/Content.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavSourceCollector.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {

// Swaps the scene loader's bake loader for a silent one while a tool builds a scene, and puts it back.
class QuietBakeLoader {
 public:
  explicit QuietBakeLoader(SceneLoader& scenes) : _scenes(scenes), _saved(scenes.GetNavigationBakeLoader()) {
    _scenes.SetNavigationBakeLoader([](Scene&, const std::string&, const std::string&) {});
  }
  ~QuietBakeLoader() { _scenes.SetNavigationBakeLoader(std::move(_saved)); }
  QuietBakeLoader(const QuietBakeLoader&) = delete;
  QuietBakeLoader& operator=(const QuietBakeLoader&) = delete;

 private:
  SceneLoader& _scenes;
  SceneLoader::NavigationBakeLoader _saved;
};

// The bake a scene file names, read from the file itself (the scene need not be loaded).
std::string BakeNamedBy(Content& content, const std::string& scenePath) {
  std::ifstream f(content.Files().FullPath(scenePath));
  if (!f) return {};
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (!j.is_object() || !j.contains("navigation") || !j["navigation"].is_string()) return {};
  return j["navigation"].get<std::string>();
}

}  // namespace

void SceneNavigation::Install(Content& content) {
  World& world = content.GetWorld();
  content.Scenes().SetNavigationBakeLoader(
      [&world](Scene& scene, const std::string& bakePath, const std::string& fullPath) {
        const NavMeshSource source = NavSourceCollector::Collect(scene);
        std::string error;
        auto data = NavMeshData::Load(fullPath, source.Hash(), &error);
        if (!data) throw InvalidOperationError(fmt::format("{}: {} (run 'skyrend bake')", bakePath, error));
        world.System<NavigationSystem>().SetNavMesh(std::make_shared<const NavMesh>(*data));
      });
}

bool SceneNavigation::Bake(Content& content, const std::string& scenePath, const Progress& progress,
                           std::string* error) {
  const std::string bakePath = BakeNamedBy(content, scenePath);
  if (bakePath.empty()) {
    *error = fmt::format("{}: $: the scene names no navigation bake (\"navigation\")", scenePath);
    return false;
  }
  // Load without the bake loader, and stand in for a bake that does not exist yet: it is what we make.
  QuietBakeLoader quiet(content.Scenes());
  std::error_code ec;
  if (!std::filesystem::exists(content.Files().FullPath(bakePath), ec))
    content.Files().SetInMemory(bakePath, "");
  SceneLoadOperation load = content.Scenes().LoadSceneNow(scenePath);
  Scene* scene = load.GetScene();
  if (!load.Succeeded() || !scene) {
    *error = fmt::format("{}: the scene does not load", scenePath);
    for (auto& p : load.Problems().Items()) error->append("\n").append(p.ToString());
    return false;
  }
  const NavMeshSource source = NavSourceCollector::Collect(*scene);
  NavBuildResult result = NavMeshBuilder::Build(source, progress);
  content.GetWorld().UnloadSceneNow(*scene);
  if (!result.Succeeded()) {
    *error = fmt::format("{}: $: {}", scenePath, result.error);
    return false;
  }
  std::string saveError;
  const std::string fullPath = content.Files().FullPath(bakePath);
  std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path());
  if (!result.data.Save(fullPath, &saveError)) {
    *error = fmt::format("{}: {}", bakePath, saveError);
    return false;
  }
  return true;
}

ContentProblems SceneNavigation::Check(Content& content, const std::string& scenePath) {
  ContentProblems problems;
  const std::string bakePath = BakeNamedBy(content, scenePath);
  if (bakePath.empty()) return problems;
  QuietBakeLoader quiet(content.Scenes());
  SceneLoadOperation load = content.Scenes().LoadSceneNow(scenePath);
  Scene* scene = load.GetScene();
  if (!load.Succeeded() || !scene) return problems;  // the scene's own problems are reported elsewhere
  const NavMeshSource source = NavSourceCollector::Collect(*scene);
  content.GetWorld().UnloadSceneNow(*scene);
  std::string error;
  if (!NavMeshData::Load(content.Files().FullPath(bakePath), source.Hash(), &error)) {
    problems.Add(scenePath, "$.navigation", error + " (run 'skyrend bake')");
    // A stale or missing bake of a scene that could not bake at all: say why, too.
    NavBuildResult result = NavMeshBuilder::Build(source);
    if (!result.Succeeded()) problems.Add(scenePath, "$", result.error);
  }
  return problems;
}

}  // namespace skyrend
