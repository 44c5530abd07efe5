#pragma once
// One authored field of a registered type: how to read it from content, copy it between instances and write
// it. `owner` always points at an instance of the type that registered the field.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace skyrend {

class ReadContext;
class TypeRegistry;

class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : _name(std::move(name)) {}
  virtual ~FieldInfo() = default;
  FieldInfo(const FieldInfo&) = delete;
  FieldInfo& operator=(const FieldInfo&) = delete;

  const std::string& Name() const { return _name; }
  // What the content must hold, for messages ("a number", "a list of Modifier<float, Material>").
  virtual std::string Label(const TypeRegistry& types) const = 0;
  // True when the value may name objects of its own file; such fields are resolved once the objects exist.
  virtual bool HasLocalRefs(const TypeRegistry& types) const = 0;
  virtual void Read(void* owner, const nlohmann::json& value, ReadContext& ctx) const = 0;
  virtual void Copy(const void* from, void* to) const = 0;
  virtual nlohmann::json Write(const void* owner, const TypeRegistry& types) const = 0;

 private:
  std::string _name;
};

}  // namespace skyrend
