#pragma once
// The fracturable body, which content places on props that can be smashed.
namespace skyrend {

class TypeRegistry;

void RegisterFractureTypes(TypeRegistry& types);

}  // namespace skyrend
