#include "app/Recording.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iterator>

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
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool Recording::Write(const std::string& path, std::string* error) const {
  std::ofstream f(path, std::ios::trunc | std::ios::binary);
  if (!f) {
    *error = "cannot open " + path + " for writing";
    return false;
  }
  f << "# skyrend recording: the run's seed and length, then its input, one event per line\n"
    << "seed " << seed << '\n'
    << "frames " << frames << '\n'
    << input.ToText();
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
    events.append(line);
    events += '\n';
  }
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
