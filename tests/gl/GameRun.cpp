/*
 * Runs the game binary through the shell and turns what it leaves on disk into pixels, JSON
 * objects and screen positions that a test can check. A GameRun hands out paths in its own folder,
 * the game writes there, and Shot and StateDump load those files before anything is read from
 * them. Objects found in a dump are pointers into its JSON, so the StateDump must outlive them and
 * not be loaded again meanwhile. LookAtView needs no files, only positions.
 */
#include "GameRun.h"

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace skyrend {

namespace fs = std::filesystem;

GameRun::GameRun(const std::string& name) {
  static std::atomic<int> made{0};
  // The process id and the counter keep two runs of the same name apart, across processes and
  // within one; a folder left behind under a reused id is emptied first.
  _dir = fs::temp_directory_path() /
         ("skyrend-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  fs::remove_all(_dir);
  fs::create_directories(_dir);
}

GameRun::~GameRun() {
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the process.
  std::error_code ignored;
  fs::remove_all(_dir, ignored);
}

bool GameRun::Run(const std::string& options, std::string* why) {
  const fs::path out = _dir / "out.txt";
  const fs::path data = _dir / ("data" + std::to_string(++_runs));
  // The driver's own allocations at exit are no business of a sanitizer build's leak check here.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " +
                          std::string(SKYREND_BINARY) + " --mute --data-dir " + data.string() + " " +
                          options + " >" + out.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  // Death by a signal and a non-zero exit status both count as failure; `why` is written only
  // then.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::ifstream f(out);
  *why = cmd + "\n" + std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return false;
}

bool Shot::Load(const fs::path& png) {
  int n = 0;
  // Asking for 4 channels gives RGBA whatever the file holds, so `n`, the file's own count, goes
  // unused.
  unsigned char* data = stbi_load(png.c_str(), &width, &height, &n, 4);
  if (!data) return false;
  rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  return true;
}

const unsigned char* Shot::At(int x, int y) const {
  static const unsigned char black[4] = {0, 0, 0, 255};
  if (x < 0 || y < 0 || x >= width || y >= height) return black;
  return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
}

bool StateDump::Load(const fs::path& json) {
  std::ifstream f(json);
  if (!f) return false;
  _json = nlohmann::json::parse(f, nullptr, false);
  return !_json.is_discarded();
}

namespace {
// A list member by reference (value() would copy it, and pointers into the copy would dangle).
const nlohmann::json& List(const nlohmann::json& o, const char* key) {
  // Static, so the reference stays valid after the return when the key is absent or holds no
  // array.
  static const nlohmann::json none = nlohmann::json::array();
  const auto it = o.find(key);
  return it != o.end() && it->is_array() ? *it : none;
}

const nlohmann::json* Child(const nlohmann::json& list, std::string_view name) {
  for (const nlohmann::json& o : list)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

void Gather(const nlohmann::json& o, std::string_view component, std::vector<const nlohmann::json*>& out) {
  // An inactive object hides its whole subtree, and a missing flag counts as inactive.
  if (!o.value("active", false)) return;
  for (const nlohmann::json& c : List(o, "components"))
    if (c == component) {
      out.push_back(&o);
      break;
    }
  for (const nlohmann::json& c : List(o, "children")) Gather(c, component, out);
}
}  // namespace

const nlohmann::json* StateDump::Object(std::string_view path) const {
  for (const nlohmann::json& scene : List(_json, "scenes")) {
    const nlohmann::json* at = nullptr;
    const nlohmann::json* list = &List(scene, "roots");
    std::string_view rest = path;
    while (list && !rest.empty()) {
      const size_t slash = rest.find('/');
      // For "Helicopter/CameraGroup" the first pass finds Helicopter among the roots and the
      // second CameraGroup among its children; a miss moves on to the next scene.
      at = Child(*list, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      if (!at) break;
      list = &List(*at, "children");
    }
    if (at && rest.empty()) return at;
  }
  return nullptr;
}

std::vector<const nlohmann::json*> StateDump::ActiveWith(std::string_view component) const {
  std::vector<const nlohmann::json*> out;
  for (const nlohmann::json& scene : List(_json, "scenes"))
    for (const nlohmann::json& root : List(scene, "roots")) Gather(root, component, out);
  return out;
}

glm::vec3 StateDump::Position(const nlohmann::json& object) {
  const nlohmann::json& p = object.at("position");
  return {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()};
}

LookAtView::LookAtView(glm::vec3 eye, glm::vec3 target, float fov, glm::vec2 screen)
    : _eye(eye), _screen(screen) {
  _forward = glm::normalize(target - eye);
  // The view must not be vertical: the cross product would be zero, and normalising it gives NaN.
  _right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), _forward));
  _up = glm::cross(_forward, _right);
  _tan = std::tan(glm::radians(fov) * 0.5f);
}

std::optional<glm::vec2> LookAtView::ToScreen(glm::vec3 world) const {
  const glm::vec3 d = world - _eye;
  const float z = glm::dot(d, _forward);
  if (z <= 0.01f) return std::nullopt;
  const float aspect = _screen.x / _screen.y;
  const float x = glm::dot(d, _right) / (z * _tan * aspect), y = glm::dot(d, _up) / (z * _tan);
  return glm::vec2((x * 0.5f + 0.5f) * _screen.x, (0.5f - y * 0.5f) * _screen.y);
}

std::optional<glm::vec3> LookAtView::OnLevel(glm::vec2 pixel, float height) const {
  const float aspect = _screen.x / _screen.y;
  const float x = (pixel.x / _screen.x * 2.0f - 1.0f) * _tan * aspect;
  const float y = (1.0f - pixel.y / _screen.y * 2.0f) * _tan;
  const glm::vec3 ray = _forward + _right * x + _up * y;
  if (std::abs(ray.y) < 1e-5f) return std::nullopt;
  // `ray` advances one unit along the view axis, so k is a depth: from eye height 20 to level 8
  // with ray.y at -0.5, k is 24.
  const float k = (height - _eye.y) / ray.y;
  if (k <= 0) return std::nullopt;
  return _eye + ray * k;
}

}  // namespace skyrend
