#pragma once
// The navigation components content can place (agents, area volumes).
namespace skyrend {

class TypeRegistry;

void RegisterNavTypes(TypeRegistry& types);

}  // namespace skyrend
