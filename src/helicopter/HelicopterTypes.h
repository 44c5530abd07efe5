#pragma once
// Registers the helicopter subsystem's content types. Registered by RegisterAllTypes, after the engine types.
namespace skyrend {

class TypeRegistry;

void RegisterHelicopterTypes(TypeRegistry& types);

}  // namespace skyrend
