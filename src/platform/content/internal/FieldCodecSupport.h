#pragma once
// The non-template halves of the field codecs (FieldCodec.h): messages, lookups and reference resolution.
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "platform/content/internal/ResolvedTarget.h"
#include "platform/math/Color.h"

namespace skyrend {

class Component;
class DataAsset;
class EnumInfo;
class LayerTable;
class ReadContext;
class TypeInfo;
class TypeRegistry;

namespace content_detail {

// "a number", "a text", "a list"... for "expected X, got Y" messages.
std::string Describe(const nlohmann::json& value);
void ExpectedGot(ReadContext& ctx, std::string_view expected, const nlohmann::json& got);

// Shortest text that reads back as the same float, so written content stays readable.
nlohmann::json WriteFloat(float value);

const TypeInfo* FindType(const TypeRegistry& types, std::type_index type);
const EnumInfo* FindEnum(const TypeRegistry& types, std::type_index type);
const LayerTable& Layers(const TypeRegistry& types);
// The registered name of a type, else its C++ name without namespaces (interfaces are not registered).
std::string TypeLabel(const TypeRegistry& types, std::type_index type);

// Parses "#id..." and resolves it against the objects of the file; false (with a problem) when it cannot.
bool ReadLocalTarget(const nlohmann::json& value, ReadContext& ctx, ResolvedTarget& out);
// The component a resolved reference names: of the named type (and index), else the first that `accepts`.
Component* PickComponent(const ResolvedTarget& target, ReadContext& ctx, bool (*accepts)(const Component*),
                         std::string_view wanted);
// A data asset named by path (compile mode only); none, with a problem, when it cannot be loaded.
DataAsset* ReadAssetPath(const nlohmann::json& value, ReadContext& ctx);
std::string AssetPathOf(const DataAsset* asset);

bool ReadInt(const nlohmann::json& value, ReadContext& ctx, int& out);
bool ReadFloat(const nlohmann::json& value, ReadContext& ctx, float& out);
bool ReadColor(const nlohmann::json& value, ReadContext& ctx, Color& out);

}  // namespace content_detail
}  // namespace skyrend
