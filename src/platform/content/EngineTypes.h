#pragma once
// Registers the engine's own components with a type registry, so content can author them: physics,
// navigation, rendering, cameras, UI and animation, with their records, enums and the animator controller
// asset. Call RegisterContentTypes first (renderers name its material assets).
namespace skyrend {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace skyrend
