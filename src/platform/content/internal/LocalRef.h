#pragma once
// A reference to an object of the same content file, as authored: "#id", "#id/Child/Path", "#id:Type",
// "#id/Child:Type[1]" (the second component of that type).
#include <string>
#include <string_view>

namespace skyrend {

struct LocalRef {
  std::string id;
  std::string childPath;  // empty: the object with the id itself
  std::string typeName;   // empty: the first component that fits the field
  int index = 0;          // which component of `typeName`

  // Returns an empty string when `text` is well formed, otherwise what is wrong with it.
  static std::string Parse(std::string_view text, LocalRef& out);
  std::string ToString() const;
};

}  // namespace skyrend
