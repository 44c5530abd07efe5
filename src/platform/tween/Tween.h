#pragma once
// A value tween: drives one value from a start to an end value over a duration, through a getter/setter pair,
// so it knows nothing about what it animates. Made by TweenManager (To, Jump, BlendableColor).
//
// Start values are read when the tween starts (after its delay, or when its sequence reaches it), not when it
// is made, so a tween that follows another on the same value starts where the first one ended. From() is the
// exception: it sets the start value at once, when it is called.
#include <cstdint>

#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenChain.h"
#include "platform/tween/TweenValue.h"

namespace skyrend {

class Tween final : public TweenChain<Tween> {
 public:
  Tween() : TweenChain<Tween>(TweenKind::Tween) {}

  Tween& SetEase(Ease ease);
  // An authored curve as the ease: its keys' time span is mapped onto the tween's duration and its value is
  // the progress (0 = start value, 1 = end value; values beyond either end overshoot).
  Tween& SetEase(const AnimationCurve& curve);
  // The end value is an offset from the start value (for rotations: start * offset, a turn about the
  // start rotation's own axes).
  // Call it before From().
  Tween& SetRelative();
  // Turns the tween around: the value jumps at once to the end value given at creation (plus the current
  // value when relative) and animates back to the value it has now.
  Tween& From();
  // The value jumps at once to fromValue and animates from there to the end value given at creation.
  // Throws ArgumentError("fromValue") when T is not the tween's value type.
  template <TweenValue T>
  Tween& From(T fromValue) {
    return FromValue(PackTweenValue(fromValue), TweenValueIndex<T>);
  }

 private:
  friend class TweenManager;

  enum class Path : std::uint8_t { Plain, Jump, Blend };

  void Configure(AnyTweenAccessor accessor, Path path, glm::vec4 endValue, double duration);
  Tween& FromValue(glm::vec4 fromValue, std::size_t valueIndex);
  void CaptureBlendChange();
  void RequireChangeable(const char* operation) const;

  void Begin() override;
  void ApplyAt(double position, bool atEnd) override;

  float Progress(float t) const;
  glm::vec4 Interpolate(float progress) const;
  glm::vec4 Combine(glm::vec4 base, glm::vec4 offset) const;
  glm::vec4 Read() const;
  void Write(glm::vec4 value) const;

  AnyTweenAccessor _accessor;
  Path _path = Path::Plain;
  glm::vec4 _given{0.0f};  // end value as passed in
  glm::vec4 _start{0.0f};
  glm::vec4 _end{0.0f};
  glm::vec4 _blended{0.0f};  // blendable: the change added so far (start and end are changes too)
  Ease _ease = DefaultEase;
  AnimationCurve _curve;
  bool _useCurve = false;
  bool _relative = false;
  bool _fromSet = false;
  float _jumpPower = 0.0f;
  int _numJumps = 1;
};

}  // namespace skyrend
