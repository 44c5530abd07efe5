#pragma once
// Registers every engine type with a type registry, so content can author them: each engine folder's own
// Register<Folder>Types, in order: content (materials), physics, fracturable bodies, navigation, rendering,
// cameras, UI and animation. The game's RegisterAllTypes calls it first. A new engine type goes in its
// folder's file; a new engine folder with types adds its call here and nowhere else.
namespace skyrend {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace skyrend
