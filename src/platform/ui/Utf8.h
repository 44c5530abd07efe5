#pragma once
// Reading UTF-8 text one character at a time, as the text layout and measure do.
#include <cstddef>
#include <string_view>

namespace skyrend {

// Decodes one UTF-8 character at `i` (moving past it); malformed bytes read as '?'.
char32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace skyrend
