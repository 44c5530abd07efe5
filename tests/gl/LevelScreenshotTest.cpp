// The game itself, run as a player would with --screenshot and the autopilot flying, on SDL's display-less
// driver: frames of the first level checked region by region, the regions found from the state dumped at
// the same frame (where the helicopter, the zones and the camera are), not from fixed pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "GameRun.h"
#include "RenderFixture.h"

namespace skyrend {
namespace {

constexpr int ShotWidth = 1280, ShotHeight = 720;

bool Grass(const unsigned char* p) {
  return p[1] > p[0] + 30 && p[1] > p[2] + 60;
}
bool Water(const unsigned char* p) {
  return p[2] > p[0] + 80 && p[2] > 150;
}
bool White(const unsigned char* p) {
  return p[0] > 220 && p[1] > 220 && p[2] > 220;
}
bool Gold(const unsigned char* p) {
  return p[0] > 180 && p[1] > 120 && p[2] < 100;
}
bool Blue(const unsigned char* p) {
  return p[2] > 200 && p[0] < 120 && p[1] < 170;
}
bool Teal(const unsigned char* p) {
  return p[1] > 170 && p[2] > 150 && p[0] < 100;
}
bool Red(const unsigned char* p) {
  return p[0] > 200 && p[1] < 130 && p[2] < 150;
}
bool Bar(const unsigned char* p) {
  return p[1] > 180 && p[0] < 110 && p[2] < 130;
}
// The cover's white and its bluish shade (darker towards the corners, where the frame's vignette falls):
// pale, hardly coloured, never warmer than white.
bool Cloud(const unsigned char* p) {
  const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
  return lo > 130 && hi - lo < 50 && p[2] >= p[0];
}
// A flame's glowing particles over the ground: bright yellow, paler than any yellow surface of the level
// (the helicopter's stripe, the market, the straw dummy) and yellower than white.
bool Flame(const unsigned char* p) {
  return p[0] > 225 && p[1] > 225 && p[2] < 190 && p[0] > p[2] + 50;
}

nlohmann::json ReadJson(const std::string& contentPath) {
  std::ifstream f(std::string(SKYREND_SOURCE_DIR "/content/") + contentPath);
  return nlohmann::json::parse(f, nullptr, false);
}

// The follow camera's field of view, as the helicopter's template gives it.
float FollowFieldOfView() {
  const nlohmann::json t = ReadJson("templates/helicopter/Helicopter.template.json");
  for (const nlohmann::json& child : t.value("children", nlohmann::json::array()))
    if (child.value("name", "") == "FollowCamera")
      for (const nlohmann::json& c : child["components"])
        if (c.value("type", "") == "VirtualCamera") return c["fields"].value("fieldOfView", 60.0f);
  return 0.0f;
}

// The clear disc of a fresh game: the radar's first level.
float FirstRadarOffset() {
  const nlohmann::json t = ReadJson("templates/ui/RadarMenu.template.json");
  for (const nlohmann::json& c : t.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "RadarMenu") return c["fields"]["_levels"].at(0).value("offset", 0.0f);
  return 0.0f;
}

// The main camera of a dump follows the helicopter's camera group, looking at it.
std::optional<LookAtView> FollowView(const StateDump& dump) {
  const nlohmann::json* camera = dump.Object("Cameras/MainCamera");
  const nlohmann::json* group = dump.Object("Helicopter/CameraGroup");
  if (!camera || !group) return std::nullopt;
  return LookAtView(StateDump::Position(*camera), StateDump::Position(*group), FollowFieldOfView(),
                    {ShotWidth, ShotHeight});
}

// A frame of the game after `frames` autopilot frames, with the state at that frame.
struct Frame {
  Shot shot;
  StateDump dump;
};

::testing::AssertionResult Capture(GameRun& run, long long frames, Frame& out) {
  const std::string tag = std::to_string(frames);
  std::string why;
  if (!run.Run("--autoplay --seed 1 --frames " + tag + " --screenshot " + run.File(tag + ".png").string() +
                   " --dump-state " + run.File(tag + ".json").string(),
               &why))
    return ::testing::AssertionFailure() << why;
  if (!out.shot.Load(run.File(tag + ".png")))
    return ::testing::AssertionFailure() << "no PNG of frame " << tag;
  if (!out.dump.Load(run.File(tag + ".json")))
    return ::testing::AssertionFailure() << "no dump of frame " << tag;
  if (out.shot.width != ShotWidth || out.shot.height != ShotHeight)
    return ::testing::AssertionFailure() << "a " << out.shot.width << "x" << out.shot.height << " frame";
  return ::testing::AssertionSuccess();
}

// The first multiple of `step` frames, from `first` to `last`, whose headless state passes `wanted`; the
// headless run with the same seed is the windowed one frame for frame.
template <class Wanted>
long long FirstFrameWhere(GameRun& run, long long first, long long last, long long step, Wanted wanted) {
  for (long long n = first; n <= last; n += step) {
    std::string why;
    const std::string dump = run.File("scan.json").string();
    if (!run.Run("--headless --autoplay --seed 1 --frames " + std::to_string(n) + " --dump-state " + dump,
                 &why))
      return -1;
    StateDump state;
    if (state.Load(dump) && wanted(state)) return n;
  }
  return -1;
}

struct CloudSamples {
  int inside = 0, clearInside = 0;
  int outside = 0, coveredOutside = 0;
};

// Samples the picture on a grid where the world shows (the HUD's bands and corners left out) and sorts
// them by where the ray through each meets the cloud cover: well inside the clear disc or well beyond its
// ragged edge. Without a picture only the places are counted.
CloudSamples SampleClouds(const StateDump& dump, const Shot* shot) {
  CloudSamples s;
  const auto view = FollowView(dump);
  const nlohmann::json* cover = dump.Object("Clouds/Cover");
  if (!view || !cover) return s;
  const glm::vec3 centre = StateDump::Position(*cover);
  const float radius = FirstRadarOffset();
  // Where the HUD covers the view, as the dump places it (with a little room for its panels' shadows).
  const nlohmann::json& placed = dump.Json()["hud"];
  auto hud = [&placed](int x, int y) {
    constexpr float Room = 12.0f;
    for (const nlohmann::json& e : placed) {
      const float ex = e["rect"][0], ey = e["rect"][1], ew = e["rect"][2], eh = e["rect"][3];
      if (x > ex - Room && x < ex + ew + Room && y > ey - Room && y < ey + eh + Room) return true;
    }
    return (x < 320 && y > 400) || (x > 1020 && y > 600);  // the stick while dragged, the level button
  };
  for (int y = 10; y < ShotHeight; y += 20)
    for (int x = 10; x < ShotWidth; x += 20) {
      if (hud(x, y)) continue;
      const auto at = view->OnLevel({static_cast<float>(x), static_cast<float>(y)}, centre.y);
      if (!at) continue;
      const float d = std::hypot(at->x - centre.x, at->z - centre.z);
      const bool cloud = shot && Cloud(shot->At(x, y));
      if (d < radius - 12.0f) {
        ++s.inside;
        s.clearInside += cloud ? 0 : 1;
      } else if (d > radius + 15.0f) {
        ++s.outside;
        s.coveredOutside += cloud ? 1 : 0;
      }
    }
  return s;
}

using LevelScreenshotTest = RenderFixture;

TEST_F(LevelScreenshotTest, TheFirstLevelShowsItsArenaItsHelicopterItsCloudsAndItsHud) {
  GameRun run("level-shot");
  Frame frame;
  ASSERT_TRUE(Capture(run, 120, frame));
  const Shot& img = frame.shot;
  const auto view = FollowView(frame.dump);
  ASSERT_TRUE(view) << "no main camera or helicopter in the dump";
  auto on = [&](glm::vec3 world) {
    const auto p = view->ToScreen(world);
    return p ? glm::ivec2(*p) : glm::ivec2(-1000);
  };
  auto around = [&](glm::ivec2 c, int halfW, int halfH, bool (*test)(const unsigned char*)) {
    return img.Fraction(c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH, test);
  };
  // Grass over most of the ground the camera shows, the lake in its own colour.
  EXPECT_GT(img.Fraction(0, 140, ShotWidth, ShotHeight, Grass), 0.35);
  const nlohmann::json* lake = frame.dump.Object("Arena/Lake");
  ASSERT_NE(lake, nullptr);
  EXPECT_GT(around(on(StateDump::Position(*lake)), 25, 12, Water), 0.5);
  const nlohmann::json* fuselage = frame.dump.Object("Helicopter/Body/Fuselage");
  ASSERT_NE(fuselage, nullptr);
  const glm::ivec2 helicopter = on(StateDump::Position(*fuselage));
  // The four zones, clear of the clouds and each in its own colour, sampled above and below their names
  // (where the helicopter and its bar do not hide them).
  struct Zone {
    const char* path;
    bool (*colour)(const unsigned char*);
  };
  const Zone zones[] = {{"Zones/HealZone", Red},
                        {"Zones/MarketZone", Gold},
                        {"Zones/UpgradeZone", Blue},
                        {"Zones/RadarZone", Teal}};
  // The on-screen stick (220 pixels across, canvas pixels from the bottom) is drawn over the ground too.
  const nlohmann::json* stick = frame.dump.Object("LevelHud/SafeArea/Joystick");
  ASSERT_NE(stick, nullptr);
  const glm::vec3 stickAt = StateDump::Position(*stick);
  const glm::ivec2 stickCentre(static_cast<int>(stickAt.x), ShotHeight - static_cast<int>(stickAt.y));
  for (const Zone& z : zones) {
    const nlohmann::json* zone = frame.dump.Object(z.path);
    ASSERT_NE(zone, nullptr) << z.path;
    const glm::vec3 c = StateDump::Position(*zone);
    for (float side : {-2.5f, 2.5f}) {
      const glm::ivec2 p = on(c + glm::vec3(0, 0, side));
      if (p.y < 150 || p.y > ShotHeight - 10 || p.x < 40 || p.x > ShotWidth - 40) continue;  // out of view
      if (std::abs(p.x - helicopter.x) < 110 && std::abs(p.y - helicopter.y) < 90) continue;
      if (std::abs(p.x - stickCentre.x) < 110 + 30 && std::abs(p.y - stickCentre.y) < 110 + 5) continue;
      EXPECT_GT(around(p, 30, 5, z.colour), 0.8) << z.path << " at " << p.x << "," << p.y;
    }
  }
  // The helicopter where the camera looks: its body is no grass; its status bar floats over it, full.
  EXPECT_LT(around(helicopter, 12, 8, Grass), 0.2);
  const nlohmann::json* bar = frame.dump.Object("LevelHud/HelicopterHealthBar");
  ASSERT_NE(bar, nullptr);
  const glm::vec3 barAt = StateDump::Position(*bar);  // canvas pixels from the bottom
  EXPECT_GT(around({barAt.x, ShotHeight - barAt.y}, 60, 4, Bar), 0.8);
  // The whole view lies inside the radar's clear disc at the start: no cloud hides the arena.
  const CloudSamples clouds = SampleClouds(frame.dump, &frame.shot);
  EXPECT_GT(clouds.inside, 500);
  EXPECT_GT(clouds.clearInside, clouds.inside * 95 / 100);
  // The HUD: the level's title top left, the wallet's coin top right (at the top: the rows are not upside
  // down).
  EXPECT_GT(img.Fraction(24, 25, 170, 70, White), 0.08);
  EXPECT_GT(img.Fraction(1070, 35, 1100, 65, Gold), 0.5);
  EXPECT_LT(img.Fraction(24, 650, 170, 695, White), 0.01);
  // The first task's description at the top, and no choose-level button yet (bottom right).
  EXPECT_GT(img.Fraction(480, 35, 740, 60, White), 0.04);
  EXPECT_LT(img.Fraction(1060, 620, 1256, 696, Gold), 0.01);
}

TEST_F(LevelScreenshotTest, TheCloudsHideWhatLiesBeyondTheRadarsDiscAndNothingInsideIt) {
  GameRun run("level-clouds");
  // A frame in which the camera, following the autopilot north, sees past the disc's edge (a band along the
  // top of the picture: the disc holds most of the arena).
  const long long at = FirstFrameWhere(
      run, 300, 3000, 150, [](const StateDump& state) { return SampleClouds(state, nullptr).outside >= 15; });
  ASSERT_GT(at, 0) << "the autopilot never showed the clouds in 3000 frames";
  Frame frame;
  ASSERT_TRUE(Capture(run, at, frame));
  const CloudSamples clouds = SampleClouds(frame.dump, &frame.shot);
  ASSERT_GE(clouds.outside, 15) << "frame " << at << " differs from its headless run";
  EXPECT_GT(clouds.coveredOutside, clouds.outside * 85 / 100) << "frame " << at;
  EXPECT_GE(clouds.clearInside, clouds.inside * 95 / 100) << "frame " << at;
}

TEST_F(LevelScreenshotTest, AMissileInFlightShowsItsFlame) {
  GameRun run("level-missile");
  // The autopilot hovers over the first monster it meets and the helicopter fires: a frame before the
  // first missile is out, and one while it flies down below the helicopter with its flame burning.
  const long long fired = FirstFrameWhere(
      run, 120, 1800, 5, [](const StateDump& state) { return !state.ActiveWith("Missile").empty(); });
  ASSERT_GT(fired, 0) << "no missile fired in 1800 frames";
  Frame before, during;
  ASSERT_TRUE(Capture(run, fired - 10, before));
  ASSERT_TRUE(Capture(run, fired + 18, during));
  const auto view = FollowView(during.dump);
  ASSERT_TRUE(view);
  const auto missiles = during.dump.ActiveWith("Missile");
  ASSERT_FALSE(missiles.empty()) << "frame " << fired + 18 << " differs from its headless run";
  // Around each missile, flame-coloured pixels that were not there before it was fired (the box is wide: the
  // camera's own easing is not in the dump).
  int gained = 0, shown = 0;
  for (const nlohmann::json* m : missiles) {
    const auto p = view->ToScreen(StateDump::Position(*m));
    if (!p || p->x < 0 || p->y < 0 || p->x >= ShotWidth || p->y >= ShotHeight) continue;
    ++shown;
    const int x0 = static_cast<int>(p->x) - 80, y0 = static_cast<int>(p->y) - 80;
    const double area = 160.0 * 160.0;
    const double now = during.shot.Fraction(x0, y0, x0 + 160, y0 + 160, Flame) * area;
    const double then = before.shot.Fraction(x0, y0, x0 + 160, y0 + 160, Flame) * area;
    gained += static_cast<int>(std::lround(now - then));
  }
  ASSERT_GT(shown, 0) << "no missile in view";
  EXPECT_GE(gained, 15) << "flame pixels gained around the missiles";
}

}  // namespace
// Each run lays the game out at other addresses; the picture must not follow them (two surfaces in one plane
// once showed one or the other around the helicopter, as the meshes sorted by address).
TEST_F(LevelScreenshotTest, TheSameSeedDrawsTheSameFrameRunAfterRun) {
  Frame first, second;
  {
    GameRun run("repeat-a");
    ASSERT_TRUE(Capture(run, 200, first));
  }
  {
    GameRun run("repeat-b");
    ASSERT_TRUE(Capture(run, 200, second));
  }
  ASSERT_EQ(first.shot.rgba.size(), second.shot.rgba.size());
  int differing = 0;
  for (int y = 0; y < ShotHeight; ++y)
    for (int x = 0; x < ShotWidth; ++x)
      differing += std::memcmp(first.shot.At(x, y), second.shot.At(x, y), 4) != 0 ? 1 : 0;
  EXPECT_EQ(differing, 0) << "pixels that differ between two runs of the same seed";
}

TEST(ScreenshotRefusalTest, AScreenshotThatCannotBeWrittenExitsOneNamingTheFile) {
  GameRun run("screenshot-unwritable");
  const std::string shot = run.File("no-such-folder/shot.png").string();
  std::string why;
  EXPECT_FALSE(run.Run("--frames 2 --screenshot " + shot, &why));
  EXPECT_NE(why.find("screenshot"), std::string::npos) << why;
  EXPECT_NE(why.find(shot), std::string::npos) << why;
}

TEST(FontChoiceTest, ASkyrendFontThatIsNoFontGivesOneLineAndTheSystemFont) {
  GameRun run("font-choice");
  const std::string text = run.File("notes.txt").string();
  std::ofstream(text) << std::string(4096, 'x');
  for (const std::string& font : {text, run.File("").string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(font);
    setenv("SKYREND_FONT", font.c_str(), 1);
    std::string why;
    // A run that fails prints what it said; one that passes is asked to fail afterwards to show it.
    const bool ran = run.Run("--frames 3 --dump-state /nonexistent-dir/x.json", &why);
    unsetenv("SKYREND_FONT");
    EXPECT_FALSE(ran);
    EXPECT_NE(why.find("SKYREND_FONT: " + font), std::string::npos) << why;
    EXPECT_NE(why.find("using the system font"), std::string::npos) << why;
    EXPECT_NE(why.find("cannot write the state dump"), std::string::npos)
        << "the game ran to its end: " << why;
    EXPECT_EQ(why.find("cannot read the font"), std::string::npos) << why;
  }
}

}  // namespace skyrend
