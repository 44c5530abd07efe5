#pragma once
// Registers the helicopter subsystem's content types. Call RegisterContentTypes first.
namespace skyrend {

class TypeRegistry;

void RegisterHelicopterTypes(TypeRegistry& types);

}  // namespace skyrend
