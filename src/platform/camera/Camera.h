#pragma once
// A camera: lens (vertical field of view, clip distances), whether it is the main camera, whether it asks
// for a depth texture, and the projections between the world and the screen.
//
// Camera space follows the world's convention: +X right, +Y up, +Z along the view. Screen points are pixels
// from the bottom-left corner; their z is the distance in front of the camera along its view (negative
// behind it). The main camera is the first created camera marked main that is active and enabled; there may
// be none (Camera::Main returns null then).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class ImagePass;

enum class DepthTextureMode { None, Depth };

struct ScreenRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera final : public Component {
 public:
  SKYREND_COMPONENT_NAME(Camera)

  // The active main camera of the world, or null.
  static Camera* Main(const World& world);

  float FieldOfView() const { return _fieldOfView; }
  // Degrees, clamped to [0.01, 179]; non-finite values are ignored.
  void SetFieldOfView(float degrees);
  float NearClip() const { return _nearClip; }
  float FarClip() const { return _farClip; }
  // Keeps 0 < near < far.
  void SetClipPlanes(float nearClip, float farClip);
  bool IsMainTagged() const { return _isMain; }
  void SetMainTagged(bool isMain) { _isMain = isMain; }
  DepthTextureMode GetDepthTextureMode() const { return _depthTextureMode; }
  void SetDepthTextureMode(DepthTextureMode mode) { _depthTextureMode = mode; }
  // Cameras draw in increasing depth; the later one draws over the earlier.
  int Depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }
  const Color& BackgroundColor() const { return _background; }
  void SetBackgroundColor(const Color& color) { _background = color; }

  // World to camera space (the object's scale is ignored).
  glm::mat4 ViewMatrix() const;
  // Camera space to OpenGL clip space for a width/height ratio.
  glm::mat4 ProjectionMatrix(float aspect) const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // Uses the size of the World's Screen service.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: (x, y) in pixels and z the distance along the view.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
  // From the near plane through the pixel.
  ScreenRay ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;

  // Hands the drawn image to the IImageEffect components of this object, in component order.
  void RunImageEffects(ImagePass& pass);

  static void Describe(TypeBuilder<Camera>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  float _fieldOfView = 60.0f;
  float _nearClip = 0.3f;
  float _farClip = 1000.0f;
  bool _isMain = false;
  DepthTextureMode _depthTextureMode = DepthTextureMode::None;
  int _depth = 0;
  Color _background{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace skyrend
