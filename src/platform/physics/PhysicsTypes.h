#pragma once
// The physics components content can place (colliders, bodies, joints), with their
// enums and joint limit records.
namespace skyrend {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace skyrend
