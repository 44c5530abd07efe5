#pragma once

namespace skyrend {

class TypeRegistry;

// The camera, screen and decorative effects that content can place.
void RegisterEffectsTypes(TypeRegistry& types);

}  // namespace skyrend
