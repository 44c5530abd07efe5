#pragma once
// The game binary run as a player would, in a folder of its own: its last frame saved as PNG, its state
// dumped as JSON at exit, and what a test needs to read them (pixels, objects, and where the follow camera
// puts a point of the world on the screen).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace skyrend {

class GameRun {
 public:
  // A fresh folder under the system's temporary one, removed again when the run is.
  explicit GameRun(const std::string& name);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Runs the game with `options` (--mute and a fresh data folder, so that every run starts a new game, are
  // added) on SDL's display-less driver; false, with what it printed, when it fails.
  bool Run(const std::string& options, std::string* why);
  std::filesystem::path File(const std::string& name) const { return _dir / name; }

 private:
  std::filesystem::path _dir;
  int _runs = 0;
};

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  bool Load(const std::filesystem::path& png);
  // Row 0 is the top of the picture, as players see it; outside the picture reads black.
  const unsigned char* At(int x, int y) const;
  template <class Test>
  double Fraction(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) n += test(At(x, y)) ? 1 : 0;
    return all ? static_cast<double>(n) / all : 0;
  }
};

class StateDump {
 public:
  bool Load(const std::filesystem::path& json);
  const nlohmann::json& Json() const { return _json; }
  // An object by its path of names from a root of any loaded scene ("Helicopter/CameraGroup"); null when
  // there is none.
  const nlohmann::json* Object(std::string_view path) const;
  // Every active object holding a component of this type, in any scene, at any depth.
  std::vector<const nlohmann::json*> ActiveWith(std::string_view component) const;
  static glm::vec3 Position(const nlohmann::json& object);

 private:
  nlohmann::json _json;
};

// The view of a camera at `eye` looking at `target` with the world's up above, `fov` degrees high, on a
// screen of `screen` pixels: the follow camera's view of the helicopter.
class LookAtView {
 public:
  LookAtView(glm::vec3 eye, glm::vec3 target, float fov, glm::vec2 screen);
  // Pixels from the top-left corner; nullopt behind the camera.
  std::optional<glm::vec2> ToScreen(glm::vec3 world) const;
  // Where the ray through a pixel meets the level plane at `height`; nullopt when it does not go down to it.
  std::optional<glm::vec3> OnLevel(glm::vec2 pixel, float height) const;

 private:
  glm::vec3 _eye, _forward, _right, _up;
  float _tan;
  glm::vec2 _screen;
};

}  // namespace skyrend
