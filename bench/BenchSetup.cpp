/*
 * Fills a registry and a world the caller owns, and finds folders from the environment and disk,
 * keeping no state between calls.
 */
#include "BenchSetup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../tests/platform/content/ProbeTypes.h"
#include "app/AllTypes.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/EngineSystems.h"
#include "platform/scene/World.h"

namespace skyrend::bench {

void RegisterBenchTypes(TypeRegistry& types) {
  RegisterAllTypes(types);
  testing::RegisterProbeTypes(types);  // a component with one field of every kind
}

void InstallBenchSystems(World& world) {
  InstallEngineSystems(world);
}

std::string BenchContentDir() {
  // An empty value counts as unset; any other is returned without checking that the folder exists.
  if (const char* dir = std::getenv("SKYREND_CONTENT_DIR"); dir && *dir) return dir;
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
#ifdef SKYREND_DEFAULT_CONTENT_DIR
  return SKYREND_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}

std::string MakeTempDir() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return "";
  std::string dir = (base / "skyrend-bench-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so `dir` then holds the created folder's name;
  // removing it is left to the caller.
  return mkdtemp(dir.data()) ? dir : "";
}

}  // namespace skyrend::bench
