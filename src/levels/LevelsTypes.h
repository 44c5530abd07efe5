#pragma once
// The levels, the levels map and the task list as content types.
namespace skyrend {

class TypeRegistry;

void RegisterLevelsTypes(TypeRegistry& types);

}  // namespace skyrend
