#pragma once
// The camera components content can place (cameras, virtual cameras and their brain, follow offsets, target
// groups, position constraints).
namespace skyrend {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace skyrend
