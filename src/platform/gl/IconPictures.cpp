/*
 * Paints small badge pictures from distance formulas instead of image files. DrawIcon finds the
 * badge colour and sign function for a name through LookOf, then works out each pixel on its own:
 * its position in design units goes to the shape functions, and Cover turns their distances into
 * soft-edged coverage. Signs are put together from simple shapes, with min joining two and max
 * against a negated distance cutting one out. The y axis points up, since row 0 is the bottom.
 */
#include "platform/gl/IconPictures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace skyrend::gl {

namespace {

// Signs are designed on a badge of radius 32 and scaled to the picture, so every size draws the same shape.
constexpr float Design = 32.0f;

// Takes a distance in pixels, negative inside: the edge itself gives 0.5, and 0.2 inside gives
// 0.7. The blend is one pixel wide.
float Cover(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float Circle(glm::vec2 p, float r) {
  return glm::length(p) - r;
}

float Ring(glm::vec2 p, float r, float halfWidth) {
  return std::abs(glm::length(p) - r) - halfWidth;
}

float Box(glm::vec2 p, glm::vec2 half) {
  const glm::vec2 q = glm::abs(p) - half;
  // The first term measures points outside, the second those inside. For half (17, 4.5), the point
  // (20, 0) has q = (3, -4.5) and lies 3 away.
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  // The clamp keeps the nearest point between the ends, which rounds them. The ends must differ,
  // or this divides by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// A triangle with its tip at the origin and its base `size.y` below, `size.x` either side.
float Triangle(glm::vec2 p, glm::vec2 size) {
  p.x = std::abs(p.x);
  const glm::vec2 a = p - size * std::clamp(glm::dot(p, size) / glm::dot(size, size), 0.0f, 1.0f);
  const glm::vec2 b = p - size * glm::vec2(std::clamp(p.x / size.x, 0.0f, 1.0f), 1.0f);
  const float s = -1.0f;
  const float dx = std::min(glm::dot(a, a), glm::dot(b, b));
  const float dy = std::min(s * (p.y * size.x - p.x * size.y), s * (p.y - size.y));
  return -std::sqrt(dx) * (dy > 0 ? 1.0f : -1.0f);
}

// A five-pointed star of outer radius r; `inner` is how deep its notches go (0 to 1).
float Star(glm::vec2 p, float r, float inner) {
  const glm::vec2 k1(0.809016994f, -0.587785252f);
  const glm::vec2 k2(-k1.x, k1.y);
  p.x = std::abs(p.x);
  // The two reflections and the abs after them fold all five points onto half of the top one, so a
  // single edge is left to measure.
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= r;
  const glm::vec2 ba = inner * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
  // The edge runs from the tip to ba * r, hence the upper limit of r. With r = 21 and inner = 0.5
  // the notch lies 10.5 from the centre.
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
  const float side = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (side > 0 ? 1.0f : -1.0f);
}

float Crosshair(glm::vec2 p) {
  float d = Ring(p, 14.0f, 2.2f);
  d = std::min(d, Circle(p, 3.5f));
  const glm::vec2 ticks[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  for (glm::vec2 t : ticks) d = std::min(d, Segment(p, t * 8.0f, t * 22.0f, 2.2f));
  return d;
}

float Crate(glm::vec2 p) {
  const float lid = Box(p - glm::vec2(0, 10), {17, 4.5f});
  const float body = Box(p - glm::vec2(0, -6), {14, 9.5f});
  // The tape down the middle is the badge showing through.
  const float tape = Box(p - glm::vec2(0, -6), {2.5f, 11});
  // Only the body is cut; the lid stays whole. The tape is taller than the body (11 against 9.5),
  // so the cut runs right through it.
  return std::min(lid, std::max(body, -tape));
}

float Coin(glm::vec2 p) {
  const float face = Circle(p, 17.0f);
  const float rim = Ring(p, 12.5f, 1.2f);
  const float bar = Segment(p, {0, -6.5f}, {0, 6.5f}, 2.6f);
  // The rim and bar are cut out of the face, so the badge colour shows there.
  return std::max(face, -std::min(rim, bar));
}

float ArrowUp(glm::vec2 p) {
  const float head = Triangle(glm::vec2(p.x, 21.0f - p.y), {16, 17});
  const float shaft = Box(p - glm::vec2(0, -7), {6, 13});
  return std::min(head, shaft);
}

float RadarSweep(glm::vec2 p) {
  float d = Ring(p, 18.0f, 1.8f);
  d = std::min(d, Ring(p, 10.0f, 1.8f));
  d = std::min(d, Circle(p, 3.5f));
  d = std::min(d, Segment(p, {0, 0}, {14.5f, 14.5f}, 2.4f));
  return d;
}

struct Look {
  glm::vec3 badge;
  float (*sign)(glm::vec2);
};

// Looks are tied to positions in IconNames, so reordering that array means reordering these
// branches. An unknown name leaves look unset.
bool LookOf(std::string_view name, Look& look) {
  if (name == IconNames[0])
    look = {{0.86f, 0.24f, 0.22f}, &Crosshair};
  else if (name == IconNames[1])
    look = {{0.86f, 0.55f, 0.18f}, &Crate};
  else if (name == IconNames[2])
    look = {{0.22f, 0.64f, 0.3f}, &Coin};
  else if (name == IconNames[3])
    look = {{0.24f, 0.48f, 0.92f}, &ArrowUp};
  else if (name == IconNames[4])
    look = {{0.1f, 0.62f, 0.66f}, &RadarSweep};
  else if (name == IconNames[5])
    look = {{0.6f, 0.34f, 0.86f}, [](glm::vec2 p) { return Star(p, 21.0f, 0.5f); }};
  else
    return false;
  return true;
}

}  // namespace

bool DrawIcon(std::string_view name, int size, std::vector<unsigned char>& rgba) {
  Look look;
  if (!LookOf(name, look) || size < 1) return false;
  rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
  // Design units per pixel: 1 at size 64, 0.5 at size 128.
  const float toDesign = Design * 2.0f / static_cast<float>(size);
  // The middle between the first and last pixel: 31.5 at size 64, so positions run evenly from
  // -31.5 to 31.5.
  const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) - centre) * toDesign;
      // Distances in design units, coverage in the picture's own pixels.
      auto cover = [&](float d) { return Cover(d / toDesign); };
      const float badge = cover(Circle(p, Design - 1.0f));
      // Spans radii 28 to 31, ending flush with the badge's edge.
      const float rim = cover(Ring(p, Design - 2.5f, 1.5f));
      const float sign = cover(look.sign(p));
      // Lit from the top: the badge is a little lighter above than below.
      const float light = 0.92f + 0.16f * std::clamp(p.y / Design * 0.5f + 0.5f, 0.0f, 1.0f);
      glm::vec3 c = glm::min(look.badge * light, glm::vec3(1.0f));
      c = glm::mix(c, c * 0.62f, rim);
      c = glm::mix(c, glm::vec3(1.0f), sign);
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
      // Colour is written even where alpha will be 0, so filtering does not pull black into the
      // edge.
      for (int k = 0; k < 3; ++k) rgba[at + k] = static_cast<unsigned char>(c[k] * 255.0f + 0.5f);
      rgba[at + 3] = static_cast<unsigned char>(badge * 255.0f + 0.5f);
    }
  return true;
}

}  // namespace skyrend::gl
