#include "platform/ReadableTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace skyrend {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Every engine and game type lives in this namespace; saying so in each message adds nothing.
  constexpr std::string_view Own = "skyrend::";
  for (size_t at = name.find(Own); at != std::string::npos; at = name.find(Own, at))
    name.erase(at, Own.size());
  return name;
}

}  // namespace skyrend
