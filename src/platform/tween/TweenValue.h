#pragma once
// The value types a tween can animate, how it reads and writes them, and how they are stored: every value
// lives in a glm::vec4 (a float in x, a vec2 in xy, a vec3 in xyz, a quaternion as x, y, z, w).
#include <concepts>
#include <functional>
#include <variant>

#include "platform/InlineFunction.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace skyrend {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <TweenValue T>
struct TweenAccessor {
  // A constructor, not an aggregate: clang 14 (the fuzz build) lacks parenthesised aggregate initialisation.
  TweenAccessor() = default;
  TweenAccessor(InlineFunction<T()> g, InlineFunction<void(T)> s) : get(std::move(g)), set(std::move(s)) {}
  InlineFunction<T()> get;
  InlineFunction<void(T)> set;
};

// The index of each alternative is the value kind; TweenValueIndex<T> gives it.
using AnyTweenAccessor =
    std::variant<TweenAccessor<float>, TweenAccessor<glm::vec2>, TweenAccessor<glm::vec3>,
                 TweenAccessor<glm::vec4>, TweenAccessor<glm::quat>>;

template <TweenValue T>
inline constexpr std::size_t TweenValueIndex = std::same_as<T, float>       ? 0
                                               : std::same_as<T, glm::vec2> ? 1
                                               : std::same_as<T, glm::vec3> ? 2
                                               : std::same_as<T, glm::vec4> ? 3
                                                                            : 4;
inline constexpr std::size_t QuatValueIndex = 4;

inline glm::vec4 PackTweenValue(float v) {
  return {v, 0.0f, 0.0f, 0.0f};
}
inline glm::vec4 PackTweenValue(glm::vec2 v) {
  return {v.x, v.y, 0.0f, 0.0f};
}
inline glm::vec4 PackTweenValue(glm::vec3 v) {
  return {v.x, v.y, v.z, 0.0f};
}
inline glm::vec4 PackTweenValue(glm::vec4 v) {
  return v;
}
inline glm::vec4 PackTweenValue(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}

template <TweenValue T>
T UnpackTweenValue(glm::vec4 v) {
  if constexpr (std::same_as<T, float>) {
    return v.x;
  } else if constexpr (std::same_as<T, glm::vec2>) {
    return {v.x, v.y};
  } else if constexpr (std::same_as<T, glm::vec3>) {
    return {v.x, v.y, v.z};
  } else if constexpr (std::same_as<T, glm::vec4>) {
    return v;
  } else {
    return glm::quat(v.w, v.x, v.y, v.z);
  }
}

}  // namespace skyrend
