#pragma once
// The one list of the types content can name: the engine's, then every game folder's. The game, the content
// tools, the benchmarks, the fuzzer and the tests all register through it.
namespace skyrend {

class TypeRegistry;

void RegisterAllTypes(TypeRegistry& types);

}  // namespace skyrend
