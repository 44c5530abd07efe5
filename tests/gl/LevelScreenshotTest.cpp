// The game itself, run as a player would with --screenshot, on SDL's display-less driver: the first level
// after 120 frames, checked region by region.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Row 0 is the top of the picture, as players see it.
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  template <class Test>
  double Fraction(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) n += test(At(x, y)) ? 1 : 0;
    return all ? static_cast<double>(n) / all : 0;
  }
};

using LevelScreenshotTest = RenderFixture;

TEST_F(LevelScreenshotTest, TheFirstLevelShowsItsArenaAndItsHud) {
  const fs::path dir = fs::temp_directory_path() / ("skyrend-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "level.png";
  // The driver's own allocations at exit are no business of a sanitizer build's leak check here.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " +
                          std::string(SKYREND_BINARY) + " --mute --screenshot " + shot.string() +
                          " --frames 120 --data-dir " + (dir / "data").string() + " >" +
                          (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  Image img;
  int n = 0;
  unsigned char* data = stbi_load(shot.c_str(), &img.width, &img.height, &n, 4);
  ASSERT_NE(data, nullptr) << "no PNG at " << shot;
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
  stbi_image_free(data);
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);

  auto grass = [](const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 60; };
  auto water = [](const unsigned char* p) { return p[2] > p[0] + 80 && p[2] > 150; };
  auto white = [](const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };
  auto gold = [](const unsigned char* p) { return p[0] > 180 && p[1] > 120 && p[2] < 100; };
  auto blue = [](const unsigned char* p) { return p[2] > 200 && p[0] < 120 && p[1] < 170; };
  auto teal = [](const unsigned char* p) { return p[1] > 170 && p[2] > 150 && p[0] < 100; };
  auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 130 && p[2] < 150; };
  auto bar = [](const unsigned char* p) { return p[1] > 180 && p[0] < 110 && p[2] < 130; };
  // The follow camera looks over the helicopter on its start point: grass around it, the lake top right.
  EXPECT_GT(img.Fraction(300, 230, 520, 300, grass), 0.8);
  EXPECT_GT(img.Fraction(1230, 140, 1275, 175, water), 0.5);
  // The four zones around the start, clear of the clouds and each in its own colour: heal ahead (below the
  // task view), market left, upgrade behind, radar right (sampled beside their names).
  struct Zone {
    const char* name;
    int x0, y0, x1, y1;
    bool (*colour)(const unsigned char*);
  };
  const Zone zones[] = {{"heal", 600, 170, 680, 190, red},
                        {"market", 20, 370, 140, 420, gold},
                        {"upgrade", 560, 560, 720, 630, blue},
                        {"radar", 1120, 390, 1240, 430, teal}};
  for (const Zone& z : zones) EXPECT_GT(img.Fraction(z.x0, z.y0, z.x1, z.y1, z.colour), 0.8) << z.name;
  // The helicopter's status bar floats over it, full.
  EXPECT_GT(img.Fraction(580, 302, 700, 314, bar), 0.8);
  // The HUD: the level's title top left, the wallet's coin top right (at the top: the rows are not upside
  // down).
  EXPECT_GT(img.Fraction(24, 25, 170, 70, white), 0.08);
  EXPECT_GT(img.Fraction(1070, 35, 1100, 65, gold), 0.5);
  EXPECT_LT(img.Fraction(24, 650, 170, 695, white), 0.01);
  // The first task's description at the top, and no choose-level button yet (bottom right).
  EXPECT_GT(img.Fraction(480, 35, 740, 60, white), 0.04);
  EXPECT_LT(img.Fraction(1060, 620, 1256, 696, gold), 0.01);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace skyrend
