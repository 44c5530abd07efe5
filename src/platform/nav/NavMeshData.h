#pragma once
// A baked navigation mesh: the Detour tile plus what it was baked from (source hash and settings), and its
// file form. The file is a header (magic, format version, source hash, settings, payload size, checksum) and
// the tile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavBuildSettings.h"

namespace skyrend {

class NavMeshData {
 public:
  // Raised whenever the file layout or the builder's output for the same source changes.
  static constexpr std::uint32_t FormatVersion = 1;

  NavMeshData() = default;
  NavMeshData(std::vector<std::uint8_t> tile, std::uint64_t sourceHash, const NavBuildSettings& settings);

  bool Empty() const { return _tile.empty(); }
  const std::vector<std::uint8_t>& Tile() const { return _tile; }
  std::uint64_t SourceHash() const { return _sourceHash; }
  const NavBuildSettings& Settings() const { return _settings; }

  // Writes a temporary file beside path and renames it over path, so a crash never leaves half a bake.
  bool Save(const std::string& path, std::string* error = nullptr) const;
  // Fails with "path: what is wrong" for a missing, unreadable, foreign, truncated, damaged or stale file;
  // stale means its source hash is not expectedSourceHash.
  static std::optional<NavMeshData> Load(const std::string& path, std::uint64_t expectedSourceHash,
                                         std::string* error = nullptr);

 private:
  std::vector<std::uint8_t> _tile;
  std::uint64_t _sourceHash = 0;
  NavBuildSettings _settings;
};

}  // namespace skyrend
