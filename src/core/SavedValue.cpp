/*
 * Turns what the store holds under a key into a value the game can use, looking at the kind of the
 * raw entry before converting it. It only reads, so a bad entry stays until other code overwrites
 * it.
 */
#include "core/SavedValue.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace skyrend {

int ReadSavedInt(PrefsStore& prefs, std::string_view key, int defaultValue, int low, int high) {
  // A fresh flag for each call, so this form warns every time it meets a bad value.
  bool warned = false;
  return ReadSavedInt(prefs, key, defaultValue, low, high, warned);
}

int ReadSavedInt(PrefsStore& prefs, std::string_view key, int defaultValue, int low, int high, bool& warned) {
  const PrefsStore::RawInt raw = prefs.GetRawInt(key);
  switch (raw.kind) {
    case PrefsStore::RawInt::Kind::Absent:
      return defaultValue;
    case PrefsStore::RawInt::Kind::Other:
      if (!warned) Log::Warning("saved \"{}\" is not a whole number; playing {}", key, defaultValue);
      warned = true;
      return defaultValue;
    case PrefsStore::RawInt::Kind::Number:
      break;
  }
  // The range is checked before the cast, so a number too large for int is clamped instead of cut.
  // Needs low <= high.
  if (raw.number >= low && raw.number <= high) return static_cast<int>(raw.number);
  const int sound = raw.number < low ? low : high;
  if (!warned)
    Log::Warning("saved \"{}\" holds {}, outside {} to {}; playing {}", key, raw.number, low, high, sound);
  warned = true;
  return sound;
}

std::string ReadSavedText(PrefsStore& prefs, std::string_view key, std::string_view defaultValue) {
  // An absent key is not a number, so it goes on to GetString with the default.
  if (prefs.GetRawInt(key).kind == PrefsStore::RawInt::Kind::Number) {
    Log::Warning("saved \"{}\" holds a number, not text; playing '{}'", key, defaultValue);
    return std::string(defaultValue);
  }
  return prefs.GetString(key, defaultValue);
}

}  // namespace skyrend
