/*
 * Splits an authored reference into id, child path, type and index, and prints those parts back in
 * the same form. Parsing cuts from the right: the type after the first ':' comes off, then the
 * child path after the first '/', and what is left is the id. The text parts of the result are
 * stored only once the checks have passed, so use it only when the returned message is empty.
 */
#include "platform/content/internal/LocalRef.h"

#include <charconv>

namespace skyrend {

std::string LocalRef::Parse(std::string_view text, LocalRef& out) {
  out = LocalRef{};
  if (text.empty() || text.front() != '#')
    return "a reference to an object of this file starts with '#' (\"#id\", \"#id/Child\", \"#id:Type\")";
  text.remove_prefix(1);
  std::string_view type;
  if (auto colon = text.find(':'); colon != std::string_view::npos) {
    type = text.substr(colon + 1);
    text = text.substr(0, colon);
    if (type.empty()) return "missing component type after ':'";
  }
  std::string_view id = text, child;
  if (auto slash = text.find('/'); slash != std::string_view::npos) {
    id = text.substr(0, slash);
    child = text.substr(slash + 1);
    if (child.empty() || child.back() == '/' || child.find("//") != std::string_view::npos)
      return std::string("malformed child path '") + std::string(child) + "'";
  }
  if (id.empty()) return "missing object id after '#'";
  if (!type.empty() && type.back() == ']') {
    auto open = type.find('[');
    if (open == std::string_view::npos)
      return std::string("malformed component index in '") + std::string(type) + "'";
    // For "Type[1]" the length is 7 and `open` is 4, so 7 - 4 - 2 = 1 character is taken: "1".
    std::string_view digits = type.substr(open + 1, type.size() - open - 2);
    int index = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "1x"; `ec` catches overflow.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0)
      return std::string("malformed component index in '") + std::string(type) + "'";
    out.index = index;
    type = type.substr(0, open);
    if (type.empty()) return "missing component type before '['";
  }
  out.id = std::string(id);
  out.childPath = std::string(child);
  out.typeName = std::string(type);
  return {};
}

std::string LocalRef::ToString() const {
  std::string s = std::string("#") + id;
  if (!childPath.empty()) s += std::string("/") + childPath;
  if (!typeName.empty()) {
    s += std::string(":") + typeName;
    // Index 0 is the parse default, so "#id:Type[0]" prints as "#id:Type".
    if (index != 0) s += std::string("[") + std::to_string(index) + "]";
  }
  return s;
}

}  // namespace skyrend
