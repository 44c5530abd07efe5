#pragma once
// Registers the monster subsystem's content types. Call RegisterContentTypes first.
namespace skyrend {

class TypeRegistry;

void RegisterMonsterTypes(TypeRegistry& types);

}  // namespace skyrend
