/*
 * Turns a span into short text through one local lambda that appends each component with its unit,
 * skipping values of 0 or less.
 */
#include "core/TimeSpanExtensions.h"

namespace skyrend::extensions {

std::string TimeSpanExtensions::ToCustomString(TimeSpan span) {
  std::string text;
  auto append = [&text](int value, char unit) {
    if (value <= 0) return;
    text += std::to_string(value);
    text.push_back(unit);
    text.push_back(' ');
  };
  append(span.Hours(), 'h');
  append(span.Minutes(), 'm');
  append(span.Seconds(), 's');
  return text;
}

}  // namespace skyrend::extensions
