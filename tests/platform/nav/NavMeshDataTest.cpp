/*
 * Bakes a small floor, writes it to disk and checks that loading gives back the same bake or
 * refuses with a message saying why. The fixture bakes the holed floor anew for each test and
 * keeps the source beside the result, because the source's hash is what Load compares a file
 * against. One group of cases damages the saved file or the expected hash. Another damages the
 * tile in memory before saving, so the damage gets past the checksum and must be caught by looking
 * into the tile itself.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/nav/NavTestGeometry.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces become an end-of-stream iterator, so this reads to the end of the file; a
  // file that can't be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
  // Truncating matters when the new content is shorter than the old, which would otherwise keep
  // its tail.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshDataTest : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the directory, so tests of this fixture running side by
    // side don't touch each other's files.
    _dir = fs::temp_directory_path() /
           ("skyrend_nav_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _source = navtest::LFloorWithHole();
    NavBuildResult result = NavMeshBuilder::Build(_source);
    // A failed assertion here makes gtest skip the test body, so no test runs on an unbaked _data;
    // TearDown still runs.
    ASSERT_TRUE(result.Succeeded()) << result.error;
    _data = result.data;
    _path = (_dir / "arena.nav").string();
  }
  void TearDown() override { fs::remove_all(_dir); }

  fs::path _dir;
  NavMeshSource _source;
  NavMeshData _data;
  std::string _path;
};

TEST_F(NavMeshDataTest, SaveAndLoadRoundTrip) {
  std::string error;
  ASSERT_TRUE(_data.Save(_path, &error)) << error;
  // Once a save succeeds, no temporary file may remain beside the bake.
  EXPECT_FALSE(fs::exists(_path + ".tmp"));
  auto loaded = NavMeshData::Load(_path, _source.Hash(), &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Tile(), _data.Tile());
  EXPECT_EQ(loaded->SourceHash(), _source.Hash());
  EXPECT_EQ(loaded->Settings(), _source.Settings());

  // Equal bytes are not the whole proof: both meshes must also answer the same query, round the
  // hole, with exactly equal corners.
  NavMesh original(_data), reloaded(*loaded);
  NavPath a, b;
  ASSERT_TRUE(original.CalculatePath({2, 0, 4}, {10, 0, 4}, NavAreas::AllAreas, &a));
  ASSERT_TRUE(reloaded.CalculatePath({2, 0, 4}, {10, 0, 4}, NavAreas::AllAreas, &b));
  EXPECT_EQ(a.corners, b.corners);
}

TEST_F(NavMeshDataTest, SavingReplacesAnOlderBake) {
  NavMeshSource square = navtest::FlatSquare();
  // The square is saved first to the same path. Its hash differs from that of _source, so the Load
  // below can succeed only if the second save replaced the file.
  ASSERT_TRUE(NavMeshBuilder::Build(square).data.Save(_path));
  ASSERT_TRUE(_data.Save(_path));
  EXPECT_TRUE(NavMeshData::Load(_path, _source.Hash()));
  std::string error;
  EXPECT_FALSE(NavMeshData{}.Save(_path, &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
  EXPECT_TRUE(NavMeshData::Load(_path, _source.Hash())) << "a refused save must leave the old bake alone";
}

TEST_F(NavMeshDataTest, BadFilesAreRefusedWithAClearMessage) {
  struct Case {
    const char* name;
    // Takes the expected hash as well as the file, because a stale bake is an intact file met by a
    // source that has since changed.
    std::function<void(const std::string& path, std::uint64_t* hash)> spoil;
    const char* message;
  };
  // Overwrites one byte and keeps the file's length; the offset must lie inside the file, since
  // the index is not checked.
  auto patch = [](const std::string& path, std::size_t at, char value) {
    auto bytes = ReadAll(path);
    bytes[at] = value;
    WriteAll(path, bytes);
  };
  // The expected messages also pin the order of the checks: a file of 0 or 3 bytes fails on its
  // magic, while one cut to 20 bytes gets past that and counts as truncated. Writing 9 at offset 8
  // changes the version that the message reports.
  const Case cases[] = {
      {"missing", [](const std::string& p, std::uint64_t*) { fs::remove(p); }, "not found"},
      {"stale", [](const std::string&, std::uint64_t* hash) { *hash += 1; }, "stale bake"},
      {"truncated in the payload",
       [](const std::string& p, std::uint64_t*) { fs::resize_file(p, fs::file_size(p) / 2); }, "truncated"},
      {"truncated in the header", [](const std::string& p, std::uint64_t*) { fs::resize_file(p, 20); },
       "truncated"},
      {"empty file", [](const std::string& p, std::uint64_t*) { fs::resize_file(p, 0); }, "bad magic"},
      {"foreign file",
       [](const std::string& p, std::uint64_t*) {
         WriteAll(p, {'{', '}', '\n'});
       },
       "bad magic"},
      {"newer format", [&](const std::string& p, std::uint64_t*) { patch(p, 8, 9); }, "format version 9"},
      {"flipped payload byte", [&](const std::string& p, std::uint64_t*) { patch(p, 200, 0x55); },
       "checksum"},
      {"trailing bytes",
       [](const std::string& p, std::uint64_t*) {
         auto bytes = ReadAll(p);
         bytes.push_back(0);
         WriteAll(p, bytes);
       },
       "after the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved again for each case, since the case before may have removed or damaged the file; the
    // expected hash is likewise a fresh copy.
    ASSERT_TRUE(_data.Save(_path));
    std::uint64_t expected = _source.Hash();
    c.spoil(_path, &expected);
    std::string error;
    EXPECT_FALSE(NavMeshData::Load(_path, expected, &error));
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the path.
    EXPECT_EQ(error.rfind(_path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A file whose checksum is right but whose tile lies about its contents: Detour would index out of bounds.
TEST_F(NavMeshDataTest, TilesThatWouldMisleadDetourAreRefused) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"detail triangle count too high",
       [](std::vector<std::uint8_t>& tile) {
         dtMeshHeader header;
         // Copied out and back rather than cast, because a byte buffer promises neither the
         // alignment nor the type of a header.
         std::memcpy(&header, tile.data(), sizeof header);
         header.detailTriCount += 100;
         std::memcpy(tile.data(), &header, sizeof header);
       },
       "counts describe"},
      {"polygon names a missing vertex",
       [](std::vector<std::uint8_t>& tile) {
         dtMeshHeader header;
         std::memcpy(&header, tile.data(), sizeof header);
         // Polygons follow the header, padded to a multiple of 4, and the vertices at three floats
         // or 12 bytes each: a 100-byte header and 10 vertices would put them at 100 + 120 = 220.
         const std::size_t polysAt = ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}) + 12 * header.vertCount;
         const unsigned short bad = 0xFFF0;
         std::memcpy(tile.data() + polysAt + offsetof(dtPoly, verts), &bad, sizeof bad);
       },
       "missing vertex"},
      {"no link room",
       [](std::vector<std::uint8_t>& tile) {
         dtMeshHeader header;
         std::memcpy(&header, tile.data(), sizeof header);
         // Detour joins neighbouring polygons through links taken from a pool of this size, so
         // zero leaves none to take.
         header.maxLinkCount = 0;
         std::memcpy(tile.data(), &header, sizeof header);
       },
       "links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> tile = _data.Tile();
    c.spoil(tile);
    NavMeshData spoiled(tile, _source.Hash(), _source.Settings());
    // Save accepts such a tile and checksums it as it is; the refusal has to come from Load.
    ASSERT_TRUE(spoiled.Save(_path));
    std::string error;
    EXPECT_FALSE(NavMeshData::Load(_path, _source.Hash(), &error));
    EXPECT_NE(error.find("corrupted"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Data built in memory never passes through Load, so the constructor must refuse the same tile
    // by itself.
    EXPECT_THROW(NavMesh{spoiled}, InvalidOperationError);
  }
}

}  // namespace
}  // namespace skyrend
