/*
 * Computes a tween's value for a position on its timeline and passes it to the setter. Values are
 * packed into a glm::vec4 whatever their type, so one code path serves them, with rotations
 * treated apart where they combine or interpolate. Start and end are settled by Begin, by a From
 * call or, for blendable tweens, at creation. ApplyAt then turns the position into eased progress
 * and the progress into a value.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>

#include <glm/common.hpp>

#include "platform/Errors.h"

namespace skyrend {
namespace {

glm::quat ToQuat(glm::vec4 v) {
  return UnpackTweenValue<glm::quat>(v);
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  _useCurve = false;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  _curve = curve;
  _useCurve = true;
  return *this;
}

Tween& Tween::SetRelative() {
  RequireChangeable("SetRelative");
  // From has already turned the offset into fixed start and end values, so setting _relative
  // afterwards would not change them.
  if (_fromSet) throw InvalidOperationError("SetRelative must come before From");
  _relative = true;
  return *this;
}

Tween& Tween::From() {
  RequireChangeable("From");
  const glm::vec4 current = Read();
  // With a current value of 5 and a relative end of 2, the tween starts at 7 and runs back to 5.
  _start = _relative ? Combine(current, _given) : _given;
  _end = current;
  _fromSet = true;
  Write(_start);
  return *this;
}

Tween& Tween::FromValue(glm::vec4 fromValue, std::size_t valueIndex) {
  if (valueIndex != _accessor.index())
    throw ArgumentError("fromValue", "the from value's type is not the tween's");
  RequireChangeable("From");
  _start = fromValue;
  _end = _relative ? Combine(fromValue, _given) : _given;
  _fromSet = true;
  Write(_start);
  return *this;
}

void Tween::RequireChangeable(const char* operation) const {
  // HasRun is already true while a delay is counting down, so these calls are refused from the
  // first step with a positive delta time.
  if (_dead || HasRun())
    throw InvalidOperationError(std::string(operation) + " must be called before the tween starts");
  if (_path == Path::Blend)
    throw InvalidOperationError(std::string(operation) + " is not offered by blendable tweens");
}

void Tween::Configure(AnyTweenAccessor accessor, Path path, glm::vec4 endValue, double duration) {
  _accessor = std::move(accessor);
  _path = path;
  _given = endValue;
  _end = endValue;
  _duration = duration;
}

void Tween::Begin() {
  if (_fromSet || _path == Path::Blend) return;
  try {
    _start = Read();
  } catch (const std::exception& e) {
    Fault("getter", e.what());
    return;
  } catch (...) {
    Fault("getter", "unknown error");
    return;
  }
  _end = _relative ? Combine(_start, _given) : _given;
}

void Tween::CaptureBlendChange() {
  // Measured now, not when the tween starts: blendable tweens made in the same frame must all measure from
  // the same colour, before any of them has added to it.
  _start = glm::vec4(0.0f);
  _end = _given - Read();
  _blended = glm::vec4(0.0f);
}

void Tween::ApplyAt(double position, bool atEnd) {
  // A zero duration goes straight to 1, which avoids dividing by zero.
  const float t = atEnd || _duration <= 0.0 ? 1.0f : static_cast<float>(position / _duration);
  const float progress = Progress(t);
  try {
    switch (_path) {
      case Path::Plain:
        Write(Interpolate(progress));
        break;
      case Path::Jump: {
        glm::vec4 value = Interpolate(progress);
        if (progress > 0.0f && progress < 1.0f) {
          // With 2 jumps and progress 0.25, hops and f are both 0.5, so y rises by 4 * 0.25 = 1
          // times _jumpPower, the top of the first hop.
          const float hops = progress * static_cast<float>(_numJumps);
          const float f = hops - std::floor(hops);
          value.y += _jumpPower * 4.0f * f * (1.0f - f);  // a parabola through 0 at both ends of each hop
        }
        Write(value);
        break;
      }
      case Path::Blend: {
        const glm::vec4 value = Interpolate(progress);
        // Only the change since the last step is added to the value read now, so several blendable
        // tweens can add to one colour without overwriting each other.
        const glm::vec4 delta = value - _blended;
        _blended = value;
        Write(Read() + delta);
        break;
      }
    }
  } catch (const std::exception& e) {
    Fault("setter", e.what());
  } catch (...) {
    Fault("setter", "unknown error");
  }
}

float Tween::Progress(float t) const {
  return _useCurve ? _curve.EvaluateNormalized(t) : EvaluateEase(_ease, t);
}

glm::vec4 Tween::Interpolate(float progress) const {
  // The end points are returned as stored, so a tween whose progress lands on 1 finishes on the
  // exact end value, free of rounding.
  if (progress == 0.0f) return _start;
  if (progress == 1.0f) return _end;
  if (_accessor.index() == QuatValueIndex) {
    // glm::slerp negates the end when needed, so the turn always takes the shortest way.
    return PackTweenValue(glm::normalize(glm::slerp(ToQuat(_start), ToQuat(_end), progress)));
  }
  return glm::mix(_start, _end, progress);
}

glm::vec4 Tween::Combine(glm::vec4 base, glm::vec4 offset) const {
  if (_accessor.index() == QuatValueIndex) return PackTweenValue(ToQuat(base) * ToQuat(offset));
  return base + offset;
}

glm::vec4 Tween::Read() const {
  return std::visit([](const auto& a) { return PackTweenValue(a.get()); }, _accessor);
}

void Tween::Write(glm::vec4 value) const {
  std::visit(
      [value](const auto& a) {
        using T = decltype(a.get());
        // The getter's return type decides how the vec4 is unpacked for the setter.
        a.set(UnpackTweenValue<T>(value));
      },
      _accessor);
}

}  // namespace skyrend
