#pragma once
// A C++ type's name as a person writes it ("PhysicsSystem", "models::MonsterInformation"), for messages.
#include <string>
#include <typeinfo>

namespace skyrend {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace skyrend
