#pragma once
// Every type that content files can name: the engine's and the game's, registered once.
namespace skyrend {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace skyrend
