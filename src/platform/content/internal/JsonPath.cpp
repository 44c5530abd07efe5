/*
 * Turns the stack of keys and indexes into one line of text, with "$" as the document root.
 * Identifier-like keys follow a dot; others are bracketed and quoted, so a key that holds a dot or
 * a space still reads as one step.
 */
#include "platform/content/internal/JsonPath.h"

namespace skyrend {

namespace {
bool IsPlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    bool ok = c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

void AppendKey(std::string& out, std::string_view key) {
  if (IsPlainKey(key)) {
    out += '.';
    out += key;
    return;
  }
  out += "[\"";
  for (char c : key) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += '?';  // control characters would break the one-line form
    } else {
      out += c;
    }
  }
  out += "\"]";
}
}  // namespace

std::string JsonPath::ToString() const {
  return ToString({});
}

std::string JsonPath::ToString(std::string_view suffix) const {
  std::string out = "$";
  for (auto& s : _segments) {
    if (s.index >= 0) {
      out += '[';
      out += std::to_string(s.index);
      out += ']';
    } else {
      AppendKey(out, s.key);
    }
  }
  if (!suffix.empty()) {
    // A suffix that starts with an index, such as "[2]", attaches directly, while "_levels[2]"
    // needs a dot before it.
    if (suffix.front() != '[') out += '.';
    out += suffix;
  }
  return out;
}

}  // namespace skyrend
