#include "core/VectorExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace skyrend::extensions {

namespace {

// The degrees-to-radians factor the sector test has always used; kept to the digit so that points on a
// sector's edge fall on the same side as they always did.
constexpr float DegreesToRadians = 0.017453292f;

glm::vec2 HeadingDirection(float degrees) {
  float radians = degrees * DegreesToRadians;
  return {std::sin(radians), std::cos(radians)};
}

}  // namespace

float VectorExtensions::Cross(const glm::vec2& a, const glm::vec2& b) {
  return a.x * b.y - a.y * b.x;
}

glm::vec3 VectorExtensions::Multiply(const glm::vec3& a, const glm::vec3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

glm::vec3 VectorExtensions::Divide(const glm::vec3& a, const glm::vec3& b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}

glm::vec2 VectorExtensions::GetXZ(const glm::vec3& position) {
  return {position.x, position.z};
}

glm::vec3 VectorExtensions::AsXZ(const glm::vec2& position) {
  return {position.x, 0.0f, position.y};
}

bool VectorExtensions::IsInsideCircleSector(const glm::vec2& point, const glm::vec2& position, float rotation,
                                            float radius, float angle) {
  if (glm::distance(position, point) > radius) return false;

  glm::vec2 facing = HeadingDirection(rotation);
  glm::vec2 apex = position - (radius / 3.5f) * facing;
  glm::vec2 fromApex = point - apex;

  if (Cross(HeadingDirection(rotation - angle / 2.0f), fromApex) > 0.0f) return false;
  if (Cross(HeadingDirection(rotation + angle / 2.0f), fromApex) < 0.0f) return false;
  return glm::dot(point - position, facing) > 0.0f;
}

}  // namespace skyrend::extensions
