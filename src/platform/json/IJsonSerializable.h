#pragma once
// A model whose persisted members can be saved and restored by code that knows only an interface it
// implements (a list of task models saving whichever task is current). The JSON form is the one of
// JsonSerialization.h; models get both operations from JsonSerializableAs.h rather than writing them.
#include <string>
#include <string_view>

namespace skyrend {

class IJsonSerializable {
 public:
  virtual ~IJsonSerializable() = default;

  // The persisted members as a compact JSON object ("{}" when there are none).
  virtual std::string WriteJson() const = 0;
  // Overwrites the persisted members present in `text`. Text that is not a JSON object, or a member of the
  // wrong type, changes nothing, logs one warning starting with `context` and answers false.
  virtual bool ReadJson(std::string_view text, std::string_view context) = 0;
};

}  // namespace skyrend
