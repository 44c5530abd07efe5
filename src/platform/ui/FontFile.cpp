/*
 * Loads a whole font file into memory and vets it before anything uses its offsets. The reader
 * opens the path, checks the kind and size of what it opened, reads the bytes and passes them to
 * the table directory check, which sees only what was really read. On failure `why` holds a phrase
 * meant to follow the file's name, and the reader leaves the bytes empty; on success `why` is not
 * touched.
 */
#include "platform/ui/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "fmt/format.h"

namespace skyrend {

namespace {
// Big-endian, as font files store numbers. Does no bounds check: the caller makes sure that at + 3
// is inside.
std::uint32_t Be32(const std::vector<unsigned char>& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}
std::uint16_t Be16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
}  // namespace

bool FontFile::LooksLikeAFont(const std::vector<unsigned char>& bytes, std::string* why) {
  if (bytes.size() < 12) {
    *why = "is too short to be a font";
    return false;
  }
  const std::uint32_t version = Be32(bytes, 0);
  if (version != 0x00010000u && version != 0x74727565u /* 'true' */) {
    *why = "is not a TrueType font (its first bytes are no font's)";
    return false;
  }
  const size_t tables = Be16(bytes, 4);
  // A 12-byte header is followed by 16 bytes per table, so 10 tables need at least 172 bytes. This
  // check keeps the record reads in the loop below in bounds.
  if (tables == 0 || 12 + tables * 16 > bytes.size()) {
    *why = "is cut short (its table directory runs past the end)";
    return false;
  }
  // The tables the rasteriser reads; each must lie inside the file.
  const char* needed[] = {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"};
  int found = 0;
  for (size_t i = 0; i < tables; ++i) {
    const size_t record = 12 + i * 16;
    // The sum is made in 64 bits: two 32-bit values near their limit would wrap to a small number
    // and pass.
    const std::uint64_t offset = Be32(bytes, record + 8), length = Be32(bytes, record + 12);
    if (offset + length > bytes.size()) {
      *why = fmt::format("is cut short (its '{}' table runs past the end)",
                         std::string(reinterpret_cast<const char*>(&bytes[record]), 4));
      return false;
    }
    for (const char* tag : needed)
      if (std::memcmp(&bytes[record], tag, 4) == 0) ++found;
  }
  if (found < static_cast<int>(std::size(needed))) {
    *why = "lacks tables every TrueType font has";
    return false;
  }
  return true;
}

bool FontFile::Read(const std::string& path, std::vector<unsigned char>& bytes, std::string* why) {
  // O_NONBLOCK: a pipe under the name must not hold the start waiting for a writer.
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *why = fmt::format("cannot be read ({})", std::strerror(errno));
    return false;
  }
  // Asks the open descriptor, not the path, so the checks hold for the very file that is read
  // below.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    *why = fmt::format("cannot be read ({})", std::strerror(errno));
  } else if (S_ISDIR(st.st_mode)) {
    *why = "is a directory";
    ok = false;
  } else if (!S_ISREG(st.st_mode)) {
    *why = "is not a regular file";
    ok = false;
  } else if (st.st_size < MinBytes || st.st_size > MaxBytes) {
    *why = fmt::format("is {} bytes, not the size of a font ({} to {})", st.st_size, MinBytes, MaxBytes);
    ok = false;
  }
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // One read may return less than asked for, so it repeats until the buffer is full, the file
    // ends or a read fails.
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    ok = LooksLikeAFont(bytes, why);
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace skyrend
