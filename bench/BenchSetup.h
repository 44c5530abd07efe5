#pragma once
// What the benchmarks that load content share, in one place: the types they register, the engine systems
// their worlds get and where the content folder is.
#include <string>

namespace skyrend {
class TypeRegistry;
class World;
}  // namespace skyrend

namespace skyrend::bench {

// Every type the game registers, and the probe component with a field of every kind.
void RegisterBenchTypes(TypeRegistry& types);

// The engine systems of the composition root, before the world's first object is made.
void InstallBenchSystems(World& world);

// As the game finds it: `content` under the working folder, else the source tree's; SKYREND_CONTENT_DIR
// names another.
std::string BenchContentDir();

// A new empty folder under the system's temporary folder, or "" when none can be made.
std::string MakeTempDir();

}  // namespace skyrend::bench
