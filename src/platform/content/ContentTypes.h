#pragma once
// Registers the content layer's own types (materials) with a type registry.
namespace skyrend {

class TypeRegistry;

void RegisterContentTypes(TypeRegistry& types);

}  // namespace skyrend
