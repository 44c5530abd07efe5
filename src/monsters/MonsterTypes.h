#pragma once
// Registers the monster subsystem's content types. Registered by RegisterAllTypes, after the engine types.
namespace skyrend {

class TypeRegistry;

void RegisterMonsterTypes(TypeRegistry& types);

}  // namespace skyrend
