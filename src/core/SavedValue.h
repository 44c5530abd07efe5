#pragma once
// Reading saved values that a crash, an older build or a hand edit may have left out of their range, and
// growing counters that must never wrap.
#include <climits>
#include <string>
#include <string_view>

namespace skyrend {

class PrefsStore;

// a + b, held at the ends of int instead of wrapping.
constexpr int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// a * b, held at the ends of int instead of wrapping.
constexpr int SaturatingMultiply(int a, int b) {
  const long long product = static_cast<long long>(a) * b;
  return product > INT_MAX ? INT_MAX : product < INT_MIN ? INT_MIN : static_cast<int>(product);
}

// The integer saved under `key`, kept inside [low, high]. An absent key reads as `defaultValue`; a number
// outside the range reads as the nearer end, and text (or any other type) as `defaultValue`, each with one
// warning that names the key, what it held and what is played instead. Nothing is written back: the next
// change of the value stores a sound one.
int ReadSavedInt(PrefsStore& prefs, std::string_view key, int defaultValue, int low, int high);
// For a value read again and again: the warning is given only while `warned` is false, which it then sets.
int ReadSavedInt(PrefsStore& prefs, std::string_view key, int defaultValue, int low, int high, bool& warned);

// The text saved under `key`; a number there reads as `defaultValue`, with one warning naming the key.
std::string ReadSavedText(PrefsStore& prefs, std::string_view key, std::string_view defaultValue);

// The same for a flag or a count that may be any non-negative number.
inline int ReadSavedCount(PrefsStore& prefs, std::string_view key) {
  return ReadSavedInt(prefs, key, 0, 0, INT_MAX);
}

}  // namespace skyrend
