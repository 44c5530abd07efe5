/*
 * Turns a baked navigation mesh into one binary file and back. Save lays out a 64-byte header and
 * the tile in a single buffer, checksums it last, and puts it in place through a temporary file.
 * Load reads the whole file and runs a fixed sequence of checks, from cheap size and magic tests
 * to the checksum, source hash, settings and tile, and builds a result once all of them pass. Both
 * share the offset constants, the byte helpers and the settings order, so a change to one of these
 * changes the format for both.
 */
#include "platform/nav/NavMeshData.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/BitCast.h"

#include "platform/nav/Fnv1a64.h"
#include "platform/nav/NavTileCheck.h"

namespace skyrend {
namespace {

// The offsets below chain: seven 4-byte settings from 20 put the payload size at 48, the checksum
// at 56 and the tile at 64. Another setting moves everything after it by 4 bytes, which calls for
// a new FormatVersion.
constexpr std::array<std::uint8_t, 8> Magic = {'S', 'K', 'Y', 'N', 'A', 'V', 0, 0x1A};
constexpr std::size_t VersionAt = 8;
constexpr std::size_t HashAt = 12;
constexpr std::size_t SettingsAt = 20;
constexpr std::size_t SettingsCount = 7;
constexpr std::size_t PayloadSizeAt = SettingsAt + 4 * SettingsCount;
constexpr std::size_t ChecksumAt = PayloadSizeAt + 8;
constexpr std::size_t HeaderSize = ChecksumAt + 8;
// Far above any arena's tile; refuses to allocate for a file that only claims to be huge.
constexpr std::uint64_t MaxPayload = 1ull << 30;

// Writes the lowest byte first whatever the host's byte order, so 0x01020304 is stored as 04 03 02
// 01. The vector must already reach past the last byte written, since nothing here grows it.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{in[at + i]} << (8 * i);
  return v;
}
// Each byte is widened before the shift; a plain byte would be promoted to int, too narrow for
// shifts up to 56.
std::uint64_t GetU64(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{in[at + i]} << (8 * i);
  return v;
}

// The order here is the order in the file: agentRadius at byte 20, cellSize at 36, minRegionArea
// at 44. The pointers lead into s, so they are valid only as long as it is.
std::array<float*, SettingsCount> SettingFields(NavBuildSettings& s) {
  return {&s.agentRadius, &s.agentHeight, &s.agentMaxClimb, &s.agentMaxSlope,
          &s.cellSize,    &s.cellHeight,  &s.minRegionArea};
}

// Covers everything but the checksum field itself.
std::uint64_t Checksum(const std::vector<std::uint8_t>& file) {
  // Needs a buffer of at least HeaderSize bytes, or the second length would wrap around.
  Fnv1a64 h;
  h.Add(file.data(), ChecksumAt);
  h.Add(file.data() + HeaderSize, file.size() - HeaderSize);
  return h.Value();
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

NavMeshData::NavMeshData(std::vector<std::uint8_t> tile, std::uint64_t sourceHash,
                         const NavBuildSettings& settings)
    : _tile(std::move(tile)), _sourceHash(sourceHash), _settings(settings) {}

bool NavMeshData::Save(const std::string& path, std::string* error) const {
  if (Empty()) return Fail(error, fmt::format("{}: nothing to save, the navigation mesh is empty", path));
  std::vector<std::uint8_t> file(HeaderSize + _tile.size());
  std::memcpy(file.data(), Magic.data(), Magic.size());
  PutU32(file, VersionAt, FormatVersion);
  PutU64(file, HashAt, _sourceHash);
  // SettingFields needs a mutable object, and this method is const, so it works on a copy.
  NavBuildSettings settings = _settings;
  auto fields = SettingFields(settings);
  for (std::size_t i = 0; i < SettingsCount; ++i)
    PutU32(file, SettingsAt + 4 * i, BitCast<std::uint32_t>(*fields[i]));
  PutU64(file, PayloadSizeAt, _tile.size());
  std::memcpy(file.data() + HeaderSize, _tile.data(), _tile.size());
  // Must come after every other field and the tile are written, because the sum covers them all.
  PutU64(file, ChecksumAt, Checksum(file));

  const std::string temporary = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, as Windows may refuse to rename an open
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, fmt::format("{}: cannot write: {}", temporary, std::strerror(errno)));
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Fail(error, fmt::format("{}: write failed: {}", temporary, std::strerror(errno)));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return Fail(error, fmt::format("{}: cannot replace: {}", path, ec.message()));
  }
  return true;
}

std::optional<NavMeshData> NavMeshData::Load(const std::string& path, std::uint64_t expectedSourceHash,
                                             std::string* error) {
  auto fail = [&](std::string what) -> std::optional<NavMeshData> {
    Fail(error, fmt::format("{}: {}", path, what));
    return std::nullopt;
  };
  // With an error code these calls report a missing or unreadable path instead of throwing.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return fail("navigation mesh bake not found");
  if (!std::filesystem::is_regular_file(status)) return fail("not a file");
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot read: " + ec.message());
  if (size > HeaderSize + MaxPayload)
    return fail(fmt::format("file too large for a navigation mesh ({} bytes)", size));

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(fmt::format("cannot open: {}", std::strerror(errno)));
  std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // Catches a file that became shorter after its size was taken.
  if (static_cast<std::uint64_t>(in.gcount()) != size) return fail("cannot read the whole file");

  // Tested before the header length, so a short foreign or empty file is called bad magic, not
  // truncated.
  if (file.size() < Magic.size() || std::memcmp(file.data(), Magic.data(), Magic.size()) != 0)
    return fail("not a navigation mesh bake (bad magic)");
  if (file.size() < HeaderSize)
    return fail(fmt::format("truncated: {} bytes, shorter than the {}-byte header", file.size(), HeaderSize));
  const std::uint32_t version = GetU32(file, VersionAt);
  if (version != FormatVersion)
    return fail(fmt::format("bake format version {} is not the supported version {}; rebake", version,
                            FormatVersion));
  const std::uint64_t payload = GetU64(file, PayloadSizeAt);
  // Bounding the payload first keeps HeaderSize + payload from wrapping around in the comparisons
  // below.
  if (payload > MaxPayload) return fail(fmt::format("corrupted: payload size {} out of range", payload));
  if (file.size() < HeaderSize + payload)
    return fail(fmt::format("truncated: {} of {} bytes", file.size(), HeaderSize + payload));
  if (file.size() > HeaderSize + payload)
    return fail(
        fmt::format("corrupted: {} bytes after the end of the bake", file.size() - HeaderSize - payload));
  if (GetU64(file, ChecksumAt) != Checksum(file)) return fail("corrupted: checksum mismatch");

  const std::uint64_t hash = GetU64(file, HashAt);
  // Compared after the checksum, so a damaged hash field is reported as corruption and not as a
  // stale bake.
  if (hash != expectedSourceHash)
    return fail(fmt::format(
        "stale bake: baked from other geometry or settings (source hash {:016x}, expected {:016x}); "
        "rebake",
        hash, expectedSourceHash));

  NavBuildSettings settings;
  auto fields = SettingFields(settings);
  for (std::size_t i = 0; i < SettingsCount; ++i)
    *fields[i] = BitCast<float>(GetU32(file, SettingsAt + 4 * i));
  if (std::string problem = settings.Validate(); !problem.empty())
    return fail("corrupted: settings: " + problem);

  std::vector<std::uint8_t> tile(file.begin() + HeaderSize, file.end());
  if (std::string problem = NavTileCheck::Validate(tile); !problem.empty())
    return fail("corrupted: " + problem);
  // Clears a message left by an earlier call; Save leaves error untouched when it succeeds.
  if (error) error->clear();
  return NavMeshData(std::move(tile), hash, settings);
}

}  // namespace skyrend
