#pragma once
// Registers every engine type with a type registry, so content can author them: the content layer's own
// (materials), then physics, navigation, rendering, cameras, UI and animation, with their records, enums and
// the animator controller asset. The game's RegisterAllTypes calls it first.
namespace skyrend {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace skyrend
