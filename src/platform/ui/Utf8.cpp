/*
 * Decodes UTF-8 by its lead byte and, after bad input, resumes one byte further on.
 */
#include "platform/ui/Utf8.h"

namespace skyrend {

// The caller must keep `i` below s.size(), as the first byte is read unchecked.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  // A three-byte character starting at index 4 needs a size of at least 7.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return U'?';
  }
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto nb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((nb >> 6) != 2) {
      ++i;
      return U'?';
    }
    c = (c << 6) | (nb & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

}  // namespace skyrend
