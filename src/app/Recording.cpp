#include "app/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/NumberChars.h"

namespace skyrend {

namespace {
std::string_view Trimmed(std::string_view line) {
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

template <class T>
bool ReadWhole(std::string_view text, T& out) {
  const auto [end, ec] = NumberFromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

float Recording::FrameSeconds(long long frame, float otherwise) {
  // Of two notes for one frame the later line wins, as it would have been the later change.
  while (_nextFrameTime + 1 < frameTimes.size() && frameTimes[_nextFrameTime + 1].frame <= frame)
    ++_nextFrameTime;
  while (_nextFrameTime < frameTimes.size() && frameTimes[_nextFrameTime].frame < frame) ++_nextFrameTime;
  if (_nextFrameTime < frameTimes.size() && frameTimes[_nextFrameTime].frame == frame)
    return frameTimes[_nextFrameTime].seconds;
  return otherwise;
}

const Recording::ScreenSize* Recording::ScreenAt(long long frame) {
  while (_nextScreen + 1 < screenSizes.size() && screenSizes[_nextScreen + 1].frame <= frame) ++_nextScreen;
  while (_nextScreen < screenSizes.size() && screenSizes[_nextScreen].frame < frame) ++_nextScreen;
  if (_nextScreen < screenSizes.size() && screenSizes[_nextScreen].frame == frame)
    return &screenSizes[_nextScreen];
  return nullptr;
}

bool Recording::Write(const std::string& path, std::string* error) const {
  std::ofstream f(path, std::ios::trunc | std::ios::binary);
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  f << "# skyrend recording: the run's seed and length, then its input, one event per line\n"
    << "seed " << seed << '\n'
    << "frames " << frames << '\n';
  for (const ScreenSize& size : screenSizes)
    f << fmt::format("{} screen {} {}\n", size.frame, size.width, size.height);
  for (const FrameTime& time : frameTimes) f << fmt::format("{} dt {}\n", time.frame, time.seconds);
  f << input.ToText();
  f.close();
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool Recording::Read(const std::string& path, Recording& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot read the recording";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Parse(text, path, out, error);
}

bool Recording::Parse(std::string_view text, const std::string& sourceName, Recording& out,
                      std::string* error) {
  // The two header lines come before any event; they are blanked out of the events' text so that the input
  // script's line numbers stay the file's.
  std::string events;
  events.reserve(text.size());
  bool seedSeen = false, framesSeen = false;
  int lineNumber = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    ++lineNumber;
    const size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    const std::string_view words = Trimmed(line);
    const bool header = !(seedSeen && framesSeen) && !words.empty();
    if (header) {
      const auto fail = [&](const std::string& what) {
        *error = fmt::format("{}:{}: {}", sourceName, lineNumber, what);
        return false;
      };
      if (!seedSeen) {
        if (!words.starts_with("seed ") || !ReadWhole(Trimmed(words.substr(5)), out.seed))
          return fail("expected 'seed <N>' first (the run's random seed)");
        seedSeen = true;
      } else {
        if (!words.starts_with("frames ") || !ReadWhole(Trimmed(words.substr(7)), out.frames) ||
            out.frames < 1)
          return fail("expected 'frames <N>' after the seed (the run's length, 1 or more)");
        framesSeen = true;
      }
      events += '\n';
      continue;
    }
    // Frame lengths and screen sizes are the run's, not input: kept here, blanked for the input script.
    const size_t space = words.find(' ');
    const std::string_view second =
        space == std::string_view::npos ? std::string_view() : Trimmed(words.substr(space + 1));
    if (second.starts_with("dt ") || second.starts_with("screen ")) {
      const auto fail = [&](const std::string& what) {
        *error = fmt::format("{}:{}: {}", sourceName, lineNumber, what);
        return false;
      };
      long long frame = 0;
      if (!ReadWhole(words.substr(0, space), frame) || frame < 1)
        return fail(fmt::format("'{}' is not a frame number (1 or more)", words.substr(0, space)));
      if (second.starts_with("dt ")) {
        float seconds = 0;
        const std::string_view value = Trimmed(second.substr(3));
        if (!ReadWhole(value, seconds) || !std::isfinite(seconds) || seconds < 0)
          return fail("expected 'dt <seconds>' with a length of 0 or more");
        out.frameTimes.push_back({frame, seconds});
      } else {
        const std::string_view value = Trimmed(second.substr(7));
        const size_t gap = value.find(' ');
        int width = 0, height = 0;
        if (gap == std::string_view::npos || !ReadWhole(value.substr(0, gap), width) ||
            !ReadWhole(Trimmed(value.substr(gap + 1)), height) || width < 1 || height < 1)
          return fail("expected 'screen <width> <height>' in pixels, each 1 or more");
        out.screenSizes.push_back({frame, width, height});
      }
      events += '\n';
      continue;
    }
    events.append(line);
    events += '\n';
  }
  const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  std::stable_sort(out.frameTimes.begin(), out.frameTimes.end(), byFrame);
  std::stable_sort(out.screenSizes.begin(), out.screenSizes.end(), byFrame);
  if (!framesSeen) {
    *error = fmt::format("{}:{}: the recording ends before its 'seed' and 'frames' lines", sourceName,
                         lineNumber + 1);
    return false;
  }
  InputScript::ParseResult parsed = InputScript::Parse(events, sourceName);
  if (!parsed.errors.empty()) {
    *error = parsed.errors.front();
    return false;
  }
  out.input = std::move(parsed.script);
  return true;
}

}  // namespace skyrend
