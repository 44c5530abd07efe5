#pragma once
// Reading a font file the player may have named: the rasteriser trusts every offset in a font, so a file
// is handed to it only when it is a regular file of sane size whose table directory holds the tables a
// TrueType font needs, each inside the file.
#include <string>
#include <vector>

namespace skyrend {

struct FontFile {
  static constexpr long long MinBytes = 256;
  // Far above any font with the Latin glyphs the game draws (DejaVu Sans is 740 KB).
  static constexpr long long MaxBytes = 32ll << 20;

  // The file's bytes, or false with what is wrong in `why` ("is a directory", "is cut short", ...).
  static bool Read(const std::string& path, std::vector<unsigned char>& bytes, std::string* why);
  // The check of the table directory alone, on bytes already read.
  static bool LooksLikeAFont(const std::vector<unsigned char>& bytes, std::string* why);
};

}  // namespace skyrend
