/*
 * Turns text into timed input events, keeps them ordered by frame, and plays them into an
 * InputSystem. Parse cuts the text into lines and words, ParseEntry checks the words, and Add
 * places each good entry. ToText writes the stored entries in the same line format. FeedUpTo walks
 * the entries with the cursor _next, which survives between calls, so an event is not fed twice
 * unless the cursor is rewound. Add shares that cursor and must keep it on the same entry when it
 * inserts.
 */
#include "platform/input/InputScript.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/NumberChars.h"
#include "platform/input/InputSystem.h"

namespace skyrend {

namespace {

// The words are views into the caller's text, so they must not outlive it. Carriage returns count
// as blanks, which lets files with Windows line endings parse.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of a line leave start at the line's end; the check keeps that from
    // becoming an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
  // The number must use up the whole word: in "12x" the parse ends before the x, so the word is
  // refused instead of read as 12.
  auto [end, ec] = NumberFromChars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

bool ParseFloat(std::string_view word, float& out) {
  return ParseNumber(word, out) && std::isfinite(out);
}

// Returns an error text, or empty when the words make an entry.
std::string ParseEntry(const std::vector<std::string_view>& w, InputScript::Entry& e) {
  using Kind = InputScript::Entry::Kind;
  // Needs at least one word, which Parse ensures by skipping empty lines. On an error the entry
  // may be half filled, so the caller must drop it.
  if (!ParseNumber(w[0], e.frame) || e.frame < 1)
    return fmt::format("'{}' is not a frame number (1 or more)", w[0]);
  if (w.size() < 2) return "an event is missing after the frame number";
  const std::string_view what = w[1];
  if (what == "key") {
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up"))
      return "expected 'key down <Key>' or 'key up <Key>'";
    auto key = KeyCodeFromName(w[3]);
    if (!key) return fmt::format("unknown key '{}'", w[3]);
    e.kind = w[2] == "down" ? Kind::KeyDown : Kind::KeyUp;
    e.key = *key;
    return {};
  }
  if (what == "pointer") {
    // Six words counting the frame number, as in "12 pointer down 0 640 360": frame 12, pointer 0,
    // position (640, 360).
    if (w.size() != 6) return "expected 'pointer down|move|up <id> <x> <y>'";
    if (w[2] == "down")
      e.kind = Kind::PointerDown;
    else if (w[2] == "move")
      e.kind = Kind::PointerMove;
    else if (w[2] == "up")
      e.kind = Kind::PointerUp;
    else
      return fmt::format("unknown pointer action '{}' (down, move or up)", w[2]);
    if (!ParseNumber(w[3], e.pointerId)) return fmt::format("'{}' is not a pointer id", w[3]);
    if (!ParseFloat(w[4], e.value.x) || !ParseFloat(w[5], e.value.y))
      return fmt::format("'{} {}' is not a screen position", w[4], w[5]);
    return {};
  }
  if (what == "stick") {
    if (w.size() != 4 || !ParseFloat(w[2], e.value.x) || !ParseFloat(w[3], e.value.y))
      return "expected 'stick <x> <y>' with two numbers";
    e.kind = Kind::Stick;
    return {};
  }
  if (what == "release") {
    if (w.size() != 3 || w[2] != "all") return "expected 'release all'";
    e.kind = Kind::ReleaseAll;
    return {};
  }
  if (what == "pause" || what == "resume") {
    if (w.size() != 2) return fmt::format("expected '{}' alone", what);
    e.kind = what == "pause" ? Kind::Pause : Kind::Resume;
    return {};
  }
  return fmt::format("unknown event '{}' (key, pointer, stick, release, pause or resume)", what);
}

}  // namespace

InputScript::ParseResult InputScript::Parse(std::string_view text, std::string_view sourceName) {
  ParseResult result;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    size_t newline = text.find('\n');
    // Without a newline, find gives npos and substr takes the rest, so a last line needs no line
    // end.
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Cutting the comment before splitting leaves a comment-only line without words. Such lines
    // are skipped but still counted, so error messages carry the true line number.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    auto words = SplitWords(line);
    if (words.empty()) continue;
    Entry e;
    std::string error = ParseEntry(words, e);
    if (error.empty())
      result.script.Add(e);
    else
      result.errors.push_back(fmt::format("{}:{}: {}", sourceName, lineNumber, error));
  }
  return result;
}

void InputScript::Add(const Entry& entry) {
  // upper_bound finds the place after all entries of the same frame, which keeps their order of
  // arrival. With frames 1, 3, 3, 5, a new 3 goes to index 3, just before the 5.
  auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.frame,
                             [](long long frame, const Entry& e) { return frame < e.frame; });
  // Taken before the insert, which may move the storage and leave the iterator invalid.
  size_t index = static_cast<size_t>(at - _entries.begin());
  _entries.insert(at, entry);
  // With _next at 3, an insert at index 1 shifts the entry waiting at 3 to 4. Without the step,
  // the entry at 2, already fed, would move to 3 and be fed again. An insert exactly at _next is
  // still to come and is fed by the next call.
  if (index < _next) ++_next;  // an entry added behind the cursor is in the past
}

std::string InputScript::ToText() const {
  using Kind = Entry::Kind;
  std::string out;
  for (const Entry& e : _entries) {
    switch (e.kind) {
      case Kind::KeyDown:
      case Kind::KeyUp:
        out += fmt::format("{} key {} {}\n", e.frame, e.kind == Kind::KeyDown ? "down" : "up",
                           KeyCodeName(e.key));
        break;
      case Kind::PointerDown:
      case Kind::PointerMove:
      case Kind::PointerUp: {
        const char* action = e.kind == Kind::PointerDown   ? "down"
                             : e.kind == Kind::PointerMove ? "move"
                                                           : "up";
        out += fmt::format("{} pointer {} {} {} {}\n", e.frame, action, e.pointerId, e.value.x, e.value.y);
        break;
      }
      case Kind::Stick:
        out += fmt::format("{} stick {} {}\n", e.frame, e.value.x, e.value.y);
        break;
      case Kind::ReleaseAll:
        out += fmt::format("{} release all\n", e.frame);
        break;
      case Kind::Pause:
      case Kind::Resume:
        out += fmt::format("{} {}\n", e.frame, e.kind == Kind::Pause ? "pause" : "resume");
        break;
    }
  }
  return out;
}

void InputScript::FeedUpTo(long long frame, InputSystem& input) {
  using Kind = Entry::Kind;
  // Frames the caller skipped are caught up here too: a call with 5 after one with 2 feeds frames
  // 3, 4 and 5 in order.
  for (; _next < _entries.size() && _entries[_next].frame <= frame; ++_next) {
    const Entry& e = _entries[_next];
    switch (e.kind) {
      case Kind::KeyDown:
        input.KeyDown(e.key);
        break;
      case Kind::KeyUp:
        input.KeyUp(e.key);
        break;
      case Kind::PointerDown:
        input.PointerDown(e.pointerId, e.value);
        break;
      case Kind::PointerMove:
        input.PointerMove(e.pointerId, e.value);
        break;
      case Kind::PointerUp:
        input.PointerUp(e.pointerId, e.value);
        break;
      case Kind::Stick:
        input.SetGamepadLeftStick(e.value);
        break;
      case Kind::ReleaseAll:
        input.ReleaseAll();
        break;
      case Kind::Pause:
      case Kind::Resume:
        input.ApplicationPause(e.kind == Kind::Pause);
        break;
    }
  }
}

}  // namespace skyrend
