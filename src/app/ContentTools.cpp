/*
 * Checks or bakes the scenes of a content folder from the command line and turns the outcome into
 * a process exit code. Both commands register the types, build a world with the engine systems and
 * put a Content over it, then hand each scene path to SceneNavigation in sorted order. Validation
 * checks the files first and the navigation afterwards, while baking goes on to the next scene
 * after a failure and totals up at the end.
 */
#include "app/ContentTools.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/AllTypes.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/ValidateContent.h"
#include "platform/engine/EngineSystems.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SceneSuffix = ".scene.json";

// Scene files under `dir`, as paths relative to `root`, in a stable order.
std::vector<std::string> ScenesUnder(const fs::path& root, const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (fs::is_regular_file(dir, ec)) {
    // A path naming one file is taken as it is, without the suffix test.
    out.push_back(fs::relative(dir, root, ec).generic_string());
    return out;
  }
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().ends_with(SceneSuffix))
      out.push_back(fs::relative(it->path(), root, ec).generic_string());
  // Directory iteration has no specified order, so sorting is what makes the output repeat between
  // runs.
  std::sort(out.begin(), out.end());
  return out;
}

// Whether any scene, template or data asset file lies under `root`: a folder with none has nothing to check,
// which is no pass.
bool HoldsContent(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from `ec`, which the loop condition tests: a file whose status cannot be read is
    // passed over instead of ending the walk.
    std::error_code fileEc;
    if (it->is_regular_file(fileEc) &&
        ContentFiles::KindOf(it->path().filename().string()) != ContentKind::Other)
      return true;
  }
  return false;
}

}  // namespace

int RunValidate(const std::string& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "skyrend validate: %s is not a folder\n", root.c_str());
    return 2;
  }
  if (!HoldsContent(root)) {
    std::fprintf(stderr, "skyrend validate: no content files under %s\n", root.c_str());
    return 1;
  }
  TypeRegistry types;
  RegisterAllTypes(types);
  // Every problem is a line on stdout; the assets' own log lines (their teardown included) would repeat them.
  Log::SetStderrEnabled(false);
  int result = ValidateContent(types, root, std::cout);
  // The navigation bakes need the scenes built, so they are checked in a world of their own.
  World world;
  // Content is declared after the world and the types it refers to, so it is destroyed before
  // them.
  InstallEngineSystems(world);
  Content content(world, types, root);
  for (const std::string& scene : ScenesUnder(root, root)) {
    ContentProblems problems = SceneNavigation::Check(content, scene);
    for (auto& p : problems.Items()) std::cout << p.ToString() << '\n';
    // Only ever raised to 1, so a clean scene cannot hide an earlier problem.
    if (!problems.Empty()) result = 1;
  }
  return result;
}

int RunBake(const std::string& contentRoot, const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    std::fprintf(stderr, "skyrend bake: %s does not exist\n", path.c_str());
    return 2;
  }
  TypeRegistry types;
  RegisterAllTypes(types);
  World world;
  InstallEngineSystems(world);
  Content content(world, types, contentRoot);
  int failures = 0, baked = 0;
  for (const std::string& scene : ScenesUnder(contentRoot, path)) {
    std::printf("baking %s\n", scene.c_str());
    std::string lastStage;
    std::string error;
    const bool ok = SceneNavigation::Bake(
        content, scene,
        [&](float fraction, std::string_view stage) {
          // Progress within a stage prints nothing; a line appears only when the stage name
          // changes, with the fraction cut to a whole percent (0.999 shows 99).
          if (stage == lastStage) return;
          lastStage = stage;
          std::printf("  [%3d%%] %.*s\n", static_cast<int>(fraction * 100), static_cast<int>(stage.size()),
                      stage.data());
          std::fflush(stdout);
        },
        &error);
    if (ok) {
      ++baked;
      std::printf("  done\n");
    } else if (error.find("names no navigation bake") != std::string::npos) {
      // Recognised by the error's wording, so rewording it in the bake would turn these skips into
      // failures.
      std::printf("  skipped: no navigation bake named\n");
    } else {
      ++failures;
      std::printf("  failed: %s\n", error.c_str());
    }
  }
  // Skipped scenes are in neither count: one baked, one skipped and one failed print "baked 1
  // scene(s), 1 failed" and return 1.
  std::printf("baked %d scene(s), %d failed\n", baked, failures);
  // Logging stays on during the bakes and goes off here, before the content and world are
  // destroyed on return.
  Log::SetStderrEnabled(false);
  return failures ? 1 : 0;
}

}  // namespace skyrend
