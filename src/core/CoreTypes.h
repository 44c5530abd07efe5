#pragma once
// The start-up object and the play-time logger as content types, for the menu scene.
namespace skyrend {

class TypeRegistry;

void RegisterCoreTypes(TypeRegistry& types);

}  // namespace skyrend
