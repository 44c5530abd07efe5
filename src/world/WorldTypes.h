#pragma once

namespace skyrend {

class TypeRegistry;

// The arena's props, traps, cells and crowd.
void RegisterWorldTypes(TypeRegistry& types);

}  // namespace skyrend
