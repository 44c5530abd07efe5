#pragma once
// The animation types content can author: the animator, the animator controller asset and the clip, state
// and transition records it is made of.
namespace skyrend {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& types);

}  // namespace skyrend
