/*
 * Turns a run's recording into text and back, and looks up its notes frame by frame. ToText writes
 * the header, saved state, screen sizes, frame lengths and input in that order. Read checks the
 * file and hands its text to Parse, which stores the first four itself and leaves the remaining
 * lines to InputScript::Parse. FrameSeconds and ScreenAt walk the sorted notes with cursors that
 * only move forward, so neither may be asked for an earlier frame than it was before.
 */
#include "app/Recording.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/CommandLine.h"
#include "platform/NumberChars.h"

namespace skyrend {

namespace {
// Cuts at the first '#', then strips blanks from both ends: "5 dt 0.02 # slow" becomes "5 dt
// 0.02". A trailing '\r' goes too, so files with CRLF line ends read the same. The result points
// into the caller's text.
std::string_view Trimmed(std::string_view line) {
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// The number must fill the whole text: "12x" is refused because reading stops before the 'x'.
template <class T>
bool ReadWhole(std::string_view text, T& out) {
  const auto [end, ec] = NumberFromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Leaves the cursor on the last note not later than `frame`, then steps past it if it is earlier.
// With notes at frames 3, 3 and 7, asking for 3 gives the second note; asking for 4 moves on to 7
// and gives `otherwise`.
float Recording::FrameSeconds(long long frame, float otherwise) {
  // Of two notes for one frame the later line wins, as it would have been the later change.
  while (_nextFrameTime + 1 < frameTimes.size() && frameTimes[_nextFrameTime + 1].frame <= frame)
    ++_nextFrameTime;
  while (_nextFrameTime < frameTimes.size() && frameTimes[_nextFrameTime].frame < frame) ++_nextFrameTime;
  if (_nextFrameTime < frameTimes.size() && frameTimes[_nextFrameTime].frame == frame)
    return frameTimes[_nextFrameTime].seconds;
  return otherwise;
}

// The same walk as FrameSeconds. Null means that no size starts at this frame, so the earlier one
// still holds. The pointer is into screenSizes and lasts only until that vector changes.
const Recording::ScreenSize* Recording::ScreenAt(long long frame) {
  while (_nextScreen + 1 < screenSizes.size() && screenSizes[_nextScreen + 1].frame <= frame) ++_nextScreen;
  while (_nextScreen < screenSizes.size() && screenSizes[_nextScreen].frame < frame) ++_nextScreen;
  if (_nextScreen < screenSizes.size() && screenSizes[_nextScreen].frame == frame)
    return &screenSizes[_nextScreen];
  return nullptr;
}

// The state has to precede the input, because Parse stops accepting a 'state' line once it has
// seen an event.
std::string Recording::ToText() const {
  std::string out = fmt::format(
      "# skyrend recording: the run's seed and length, then its input, one event per line\nseed {}\nframes "
      "{}\n",
      seed, frames);
  // The flag, not the vector, decides: an empty store is written as "state 0", which differs from
  // having no saved state at all.
  if (hasStartState) {
    out += fmt::format("state {}\n", startState.size());
    for (const PrefsEntry& entry : startState) {
      // JSON escapes line breaks inside a key or text, which keeps each pair on the single line
      // that Parse expects.
      nlohmann::json pair = nlohmann::json::array({entry.key});
      if (const int* number = std::get_if<int>(&entry.value))
        pair.push_back(*number);
      else
        pair.push_back(std::get<std::string>(entry.value));
      // Keys and texts are the store's bytes; a byte that is not UTF-8 is written as U+FFFD rather than
      // failing the whole recording.
      out += "prefs " + pair.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
  }
  for (const ScreenSize& size : screenSizes)
    out += fmt::format("{} screen {} {}\n", size.frame, size.width, size.height);
  // With "{}" fmt writes the shortest digits that read back as the same float, so a replay gets
  // exactly the recorded length.
  for (const FrameTime& time : frameTimes) out += fmt::format("{} dt {}\n", time.frame, time.seconds);
  out += input.ToText();
  return out;
}

bool Recording::Write(const std::string& path, std::string* error) const {
  std::ofstream f(path, std::ios::trunc | std::ios::binary);
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  f << ToText();
  // Closing flushes what is still buffered, so a full disk may only show here; the stream is
  // tested again afterwards.
  f.close();
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// `out` should be a fresh Recording: Parse appends to its vectors without clearing them, and a
// failure part way leaves it partly filled.
bool Recording::Read(const std::string& path, Recording& out, std::string* error) {
  // Looked at before it is opened: opening a pipe would wait for a writer, and a directory or a device
  // is no recording.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    *error = path + ": cannot read the recording (" + std::strerror(errno) + ")";
    return false;
  }
  // stat follows symbolic links, so a link to a regular file passes.
  if (!S_ISREG(st.st_mode)) {
    *error = path + ": not a recording (it is " +
             (S_ISDIR(st.st_mode)    ? "a directory"
              : S_ISFIFO(st.st_mode) ? "a pipe"
                                     : "not a regular file") +
             ")";
    return false;
  }
  // Tested before the text is loaded, since the whole file is held in memory. Exactly MaxBytes
  // (536870912) is still accepted.
  if (st.st_size > MaxBytes) {
    *error = fmt::format("{}: {} bytes is more than a recording can hold ({} at most)", path, st.st_size,
                         MaxBytes);
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot read the recording";
    return false;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Parse(text, path, out, error);
}

// Sorts each line in one pass: header, saved state, blank, frame note or input event. Whatever its
// kind, an accepted line adds one '\n' to `events`; a branch that forgot it would shift the line
// numbers in the input script's errors.
bool Recording::Parse(std::string_view text, const std::string& sourceName, Recording& out,
                      std::string* error) {
  // The two header lines come before any event; they are blanked out of the events' text so that the input
  // script's line numbers stay the file's.
  std::string events;
  events.reserve(text.size());
  bool seedSeen = false, framesSeen = false, eventsSeen = false;
  // The 'prefs' lines still owed. While it is above 0 even a blank or comment line is an error.
  long long stateLeft = 0;
  long long lastEventFrame = 0;
  int lineNumber = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    ++lineNumber;
    const size_t newline = rest.find('\n');
    const std::string_view line = rest.substr(0, newline);
    // A last line without a newline is taken whole and ends the loop; a final newline does not
    // produce an extra empty line.
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    const std::string_view words = Trimmed(line);
    // Blank and comment lines may stand before or between the two header lines; they fall through
    // to the blank-line case below.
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
        if (out.frames > CommandLine::MaxFrames)
          return fail(fmt::format("frames {} is longer than a run may be ({} at most)", out.frames,
                                  CommandLine::MaxFrames));
        framesSeen = true;
      }
      events += '\n';
      continue;
    }
    const auto failAt = [&](const std::string& what) {
      *error = fmt::format("{}:{}: {}", sourceName, lineNumber, what);
      return false;
    };
    // The saved state: read from the raw line, since a key or a text may hold a '#'.
    if (words.starts_with("state ") && !out.hasStartState && !eventsSeen) {
      long long count = 0;
      if (!ReadWhole(Trimmed(words.substr(6)), count) || count < 0)
        return failAt("expected 'state <N>', the number of saved keys that follow");
      out.hasStartState = true;
      stateLeft = count;
      events += '\n';
      continue;
    }
    if (stateLeft > 0) {
      std::string_view raw = line;
      while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
        raw.remove_suffix(1);
      while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
      if (!raw.starts_with("prefs "))
        return failAt(fmt::format("expected {} more 'prefs [key, value]' lines", stateLeft));
      // With exceptions off, damaged JSON gives a discarded value, which fails the is_array test
      // below.
      const nlohmann::json pair = nlohmann::json::parse(raw.substr(6), nullptr, false);
      // The type is tested before get, which throws on a mismatch. The range test refuses
      // 2147483648 instead of letting get<int> wrap it.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
          !(pair[1].is_string() || (pair[1].is_number_integer() && pair[1].get<long long>() >= INT_MIN &&
                                    pair[1].get<long long>() <= INT_MAX)))
        return failAt("expected 'prefs [\"key\", value]' with a 32-bit integer or a text value");
      if (pair[1].is_string())
        out.startState.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
      else
        out.startState.push_back({pair[0].get<std::string>(), pair[1].get<int>()});
      --stateLeft;
      events += '\n';
      continue;
    }
    if (words.empty()) {
      events += '\n';
      continue;
    }
    // Frame lengths and screen sizes are the run's, not input: kept here, blanked for the input script.
    const size_t space = words.find(' ');
    // For "12 dt 0.02" this is "dt 0.02", and the part before the space is the frame.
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
        // isfinite is needed besides the sign test, because a NaN is not less than 0 and would
        // pass.
        if (!ReadWhole(value, seconds) || !std::isfinite(seconds) || seconds < 0)
          return fail("expected 'dt <seconds>' with a length of 0 or more");
        // The cursor in FrameSeconds relies on this order. Equal frames are allowed.
        if (!out.frameTimes.empty() && frame < out.frameTimes.back().frame)
          return fail(fmt::format("frame {} comes after frame {}: lines must be in frame order", frame,
                                  out.frameTimes.back().frame));
        out.frameTimes.push_back({frame, seconds});
      } else {
        const std::string_view value = Trimmed(second.substr(7));
        const size_t gap = value.find(' ');
        int width = 0, height = 0;
        if (gap == std::string_view::npos || !ReadWhole(value.substr(0, gap), width) ||
            !ReadWhole(Trimmed(value.substr(gap + 1)), height) || width < 1 || height < 1)
          return fail("expected 'screen <width> <height>' in pixels, each 1 or more");
        // Compared with earlier screen lines only, so ToText can write all sizes before all frame
        // lengths.
        if (!out.screenSizes.empty() && frame < out.screenSizes.back().frame)
          return fail(fmt::format("frame {} comes after frame {}: lines must be in frame order", frame,
                                  out.screenSizes.back().frame));
        out.screenSizes.push_back({frame, width, height});
      }
      events += '\n';
      continue;
    }
    // An event: its frame is checked here so that the input script is built in order, in one pass.
    long long frame = 0;
    // A line that does not start with a number is not refused here; it goes to the input script as
    // it stands.
    if (ReadWhole(words.substr(0, space), frame)) {
      if (frame < lastEventFrame)
        return failAt(fmt::format("frame {} comes after frame {}: events must be in frame order", frame,
                                  lastEventFrame));
      lastEventFrame = frame;
    }
    eventsSeen = true;
    events.append(line);
    events += '\n';
  }
  // "state 3" followed by two pairs leaves 1 here, reported at the line after the last.
  if (stateLeft > 0) {
    *error = fmt::format("{}:{}: the recording ends {} 'prefs' lines short of its saved state", sourceName,
                         lineNumber + 1, stateLeft);
    return false;
  }
  // Testing framesSeen is enough, since it can only be set after the seed was read.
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
