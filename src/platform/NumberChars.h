#pragma once
// Reads a number from text as std::from_chars does: no locale, no leading space or plus sign, the end of what
// was read in `ptr`. The browser build's standard library has from_chars for integers only, so there a float
// goes through strtod on a copy (the page's C library has no locale with a decimal comma).
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace skyrend {

template <class T>
std::from_chars_result NumberFromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  if constexpr (std::is_floating_point_v<T>) {
    const std::from_chars_result none{first, std::errc::invalid_argument};
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n') return none;
    const std::string copy(first, last);
    char* end = nullptr;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return none;
    value = static_cast<T>(parsed);
    return {first + (end - copy.c_str()), std::errc()};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace skyrend
